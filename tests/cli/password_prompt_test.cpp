// The password prompt on a real terminal: a pseudo-terminal whose settings
// the test can read after the program has gone. Under Wine, netlark.exe
// runs on the console Wine makes of the terminal, through the console host
// that NETLARK_E2E_CONSOLE_HOST names: it runs the program as cmd would and
// then tells how it ended and whether the console echoes again.

#include "command_run.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

/// How the program ended: its exit status (128 + the signal that ended it),
/// and whether the terminal echoes what is typed after it.
struct Ending {
    int status = -1;
    bool echoOn = false;
};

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
        std::vector<std::string> command = programUnderTest();
        if (m_consoleHost != nullptr) {
            command.insert(command.end() - 1, m_consoleHost);
        }
        command.insert(command.end(),
                       {"set", "--mac", "00:1A:00:00:00:01", "--ip", "10.0.0.9", "--id", "admin"});
        std::vector<char*> argv;
        for (std::string& part : command) {
            argv.push_back(part.data());
        }
        argv.push_back(nullptr);
        m_child = ::fork();
        ASSERT_GE(m_child, 0);
        if (m_child == 0) {
            ::setsid();
            ::ioctl(m_slave, TIOCSCTTY, 0);
            ::dup2(m_slave, STDIN_FILENO);
            ::dup2(m_slave, STDOUT_FILENO);
            ::dup2(m_slave, STDERR_FILENO);
            ::unsetenv("NETLARK_PASSWORD");
            ::execv(argv[0], argv.data());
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

    /// What the terminal shows, as a user reads it. Wine's console draws
    /// each space as a move of the cursor, and hides and shows the cursor
    /// around each character.
    std::string screen() const {
        static const std::regex CURSOR_FORWARD(R"(\x1b\[1?C)");
        static const std::regex CONTROL_SEQUENCE(R"(\x1b\[[0-9;?]*[A-Za-z])");
        return std::regex_replace(std::regex_replace(m_seen, CURSOR_FORWARD, " "), CONTROL_SEQUENCE,
                                  "");
    }

    /// Reads what the program writes to the terminal until `text` shows;
    /// false when it has not within `timeout`.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (screen().find(text) == std::string::npos) {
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

    bool terminalEchoes() const {
        termios now{};
        return ::tcgetattr(m_slave, &now) == 0 && (now.c_lflag & ECHO) != 0;
    }

    /// Waits until the terminal is the program's to echo on: on Linux the
    /// program turns the echo off before its prompt; under Wine the console
    /// takes the terminal over a moment after the prompt shows.
    bool waitForTheConsole() const {
        for (int tries = 0; tries < 100 && terminalEchoes(); ++tries) {
            std::this_thread::sleep_for(50ms);
        }
        return !terminalEchoes();
    }

    void type(const char* keys) { ASSERT_GT(::write(m_master, keys, std::strlen(keys)), 0); }

    Ending ending() {
        Ending end;
        if (m_consoleHost != nullptr) {
            std::smatch said;
            const std::regex HOST_SAYS(R"(exit (\d+), echo (on|off))");
            if (waitFor(", echo o") && waitFor("\n")) {
                const std::string shown = screen();
                if (std::regex_search(shown, said, HOST_SAYS)) {
                    end = {std::stoi(said[1]), said[2] == "on"};
                }
            }
            reap();
            return end;
        }
        end.status = reap();
        end.echoOn = terminalEchoes();
        return end;
    }

    /// The child's end: its exit code, or 128 + the signal that ended it.
    int reap() {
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

    const char* m_consoleHost = std::getenv("NETLARK_E2E_CONSOLE_HOST");
    int m_master = -1;
    int m_slave = -1;
    pid_t m_child = -1;
    bool m_exited = false;
    std::string m_seen;
};

TEST_F(PromptTest, CtrlCAtThePromptLeavesEchoOn) {
    ASSERT_TRUE(waitFor("Admin's password: ")) << screen();
    ASSERT_TRUE(waitForTheConsole());
    type("hunter2");
    EXPECT_FALSE(waitFor("hunter2", 500ms)) << "the password is not shown";
    type("\x03");
    const Ending end = ending();
    EXPECT_EQ(end.status, 128 + SIGINT) << screen();
    EXPECT_TRUE(end.echoOn);
}

TEST_F(PromptTest, CtrlDAtThePromptSaysNoPasswordWasGiven) {
    if (m_consoleHost != nullptr) {
        // On Windows, Ctrl+Z and Enter end the input; Wine's console drops
        // the Ctrl+Z and reads an empty line instead.
        GTEST_SKIP() << "no end of input can be typed at Wine's console";
    }
    ASSERT_TRUE(waitFor("Admin's password: ")) << screen();
    type("\x04");
    EXPECT_TRUE(waitFor("no password given")) << screen();
    const Ending end = ending();
    EXPECT_EQ(end.status, 2);
    EXPECT_TRUE(end.echoOn);
}

} // namespace
} // namespace netlark::testing
