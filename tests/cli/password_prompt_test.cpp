// The password prompt on a real terminal: a pseudo-terminal whose settings
// the test can read after the program has gone.

#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <thread>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace netlark {
namespace {

using namespace std::chrono_literals;

/// `netlark set` run on the slave side of a pseudo-terminal, with no
/// NETLARK_PASSWORD, so that it asks.
class PromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        termios settings{};
        ::cfmakeraw(&settings);
        settings.c_lflag |= ECHO | ICANON | ISIG;
        settings.c_cc[VINTR] = 0x03;
        settings.c_cc[VEOF] = 0x04;
        settings.c_cc[VMIN] = 1;
        ASSERT_EQ(::openpty(&m_master, &m_slave, nullptr, &settings, nullptr), 0);
        m_child = ::fork();
        ASSERT_GE(m_child, 0);
        if (m_child == 0) {
            ::setsid();
            ::ioctl(m_slave, TIOCSCTTY, 0);
            ::dup2(m_slave, STDIN_FILENO);
            ::dup2(m_slave, STDOUT_FILENO);
            ::dup2(m_slave, STDERR_FILENO);
            ::unsetenv("NETLARK_PASSWORD");
            ::execl(NETLARK_PATH, NETLARK_PATH, "set", "--mac", "00:1A:00:00:00:01", "--ip",
                    "10.0.0.9", "--id", "admin", nullptr);
            ::_exit(127);
        }
    }
    void TearDown() override {
        if (m_child > 0 && !m_exited) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        ::close(m_master);
        ::close(m_slave);
    }

    /// What the program writes to the terminal until `text` shows.
    bool waitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (m_seen.find(text) == std::string::npos) {
            pollfd readable{m_master, POLLIN, 0};
            if (std::chrono::steady_clock::now() > deadline || ::poll(&readable, 1, 100) < 0) {
                return false;
            }
            char chunk[256];
            if ((readable.revents & POLLIN) != 0) {
                const ssize_t got = ::read(m_master, chunk, sizeof chunk);
                if (got > 0) {
                    m_seen.append(chunk, static_cast<std::size_t>(got));
                }
            }
        }
        return true;
    }

    void type(const char* keys) { ASSERT_GT(::write(m_master, keys, std::strlen(keys)), 0); }

    /// The program's end: its exit code, or 128 + the signal that ended it.
    int exitStatus() {
        int status = 0;
        for (int tries = 0; tries < 100; ++tries) {
            if (::waitpid(m_child, &status, WNOHANG) == m_child) {
                m_exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

    bool echoIsOn() const {
        termios now{};
        return ::tcgetattr(m_slave, &now) == 0 && (now.c_lflag & ECHO) != 0;
    }

    int m_master = -1;
    int m_slave = -1;
    pid_t m_child = -1;
    bool m_exited = false;
    std::string m_seen;
};

TEST_F(PromptTest, CtrlCAtThePromptLeavesEchoOn) {
    ASSERT_TRUE(waitFor("Admin's password: ")) << m_seen;
    EXPECT_FALSE(echoIsOn()) << "the password is not shown while it is typed";
    type("\x03");
    EXPECT_EQ(exitStatus(), 128 + SIGINT);
    EXPECT_TRUE(echoIsOn());
}

TEST_F(PromptTest, CtrlDAtThePromptSaysNoPasswordWasGiven) {
    ASSERT_TRUE(waitFor("Admin's password: ")) << m_seen;
    type("\x04");
    EXPECT_TRUE(waitFor("no password given")) << m_seen;
    EXPECT_EQ(exitStatus(), 2);
    EXPECT_TRUE(echoIsOn());
}

} // namespace
} // namespace netlark
