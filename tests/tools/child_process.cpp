/*
 * Starts a program with fork and execv, wiring its stdout and stderr to pipes and, under
 * Input::Written, its stdin to one end of a Unix socket pair. Tests then read stdout line by line
 * under deadlines, write to stdin, and collect the exit status. m_pending holds stdout bytes read
 * but not yet handed out as lines; nextLine fills and drains it, and linesUntilQuiet and
 * waitForLineStarting are built on nextLine. m_exitStatus is set once the child is reaped. stop,
 * waitExit, isRunning and the destructor check it, so a reaped pid is never signalled or waited
 * for again.
 */
#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace netlark {

namespace {

using Clock = std::chrono::steady_clock;

// Resetting to -1 makes a second call a no-op, as when closeInput runs before the destructor.
void closeIfOpen(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           Input input) {
    int out[2];
    int err[2];
    // O_CLOEXEC keeps every pipe end out of the exec'd program, while dup2 onto descriptors 0, 1
    // and 2 makes copies without that flag, so the child's standard streams survive execv.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    // A socket rather than a pipe, so that writing to a child that has ended
    // fails with EPIPE (MSG_NOSIGNAL) instead of killing the test with SIGPIPE.
    int in[2] = {-1, -1};
    // Under Input::Inherited, in stays {-1, -1}: the child keeps the test's stdin and m_stdin
    // stays -1.
    if (input == Input::Written && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) {
        throw std::runtime_error("socketpair failed");
    }
    // Built before the fork: another thread of the test may hold the heap's
    // lock at that moment, and the child would wait for it for ever.
    std::vector<std::string> copies{program};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Taken before fork so the child can tell whether its parent already ended.
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (m_pid == 0) {
        // If the test dies before it can stop the child, the kernel does.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // PR_SET_PDEATHSIG covers only a parent death after the call. If the test ended between
        // fork and prctl, the child has already been reparented and getppid differs, so it quits
        // rather than run unwatched.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        if (in[0] >= 0) {
            ::dup2(in[0], STDIN_FILENO);
        }
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent closes the child's ends so that read sees end of file once the child, the only
    // remaining writer, exits.
    closeIfOpen(in[0]);
    m_stdout = out[0];
    m_stderr = err[0];
    m_stdin = in[1];
}

ChildProcess::~ChildProcess() {
    // A child not yet reaped gets SIGTERM, and waitExit escalates to SIGKILL after five seconds.
    if (!m_exitStatus) {
        stop();
    }
    closeIfOpen(m_stdout);
    closeIfOpen(m_stderr);
    closeIfOpen(m_stdin);
}

std::optional<std::string> ChildProcess::nextLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        const std::size_t newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return line;
        }
        // A complete buffered line is returned before the deadline is checked, so even a zero
        // timeout hands over lines already read.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || m_stdout < 0) {
            return std::nullopt;
        }
        pollfd readable{m_stdout, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            return std::nullopt;
        }
        // A poll timeout or EINTR loops back, and the deadline check above ends the wait.
        if (ready <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t got = ::read(m_stdout, chunk, sizeof chunk);
        // End of file or a read error closes stdout, so later calls return nullopt at once through
        // m_stdout < 0.
        if (got <= 0) {
            closeIfOpen(m_stdout);
            return std::nullopt;
        }
        m_pending.append(chunk, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> ChildProcess::linesUntilQuiet(std::chrono::milliseconds quiet) {
    std::vector<std::string> lines;
    // The quiet interval restarts with each line rather than counting from the first call.
    while (auto line = nextLine(quiet)) {
        lines.push_back(std::move(*line));
    }
    return lines;
}

std::optional<std::string> ChildProcess::waitForLineStarting(const std::string& prefix,
                                                             std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Lines that do not match are dropped. Clamping to zero lets buffered lines still be
        // examined once the deadline has passed.
        auto line = nextLine(std::max(left, std::chrono::milliseconds(0)));
        if (!line || line->starts_with(prefix)) {
            return line;
        }
    }
}

int ChildProcess::stop(int signal, std::chrono::milliseconds timeout) {
    // Skipped once reaped, because the system may have given that pid to another process.
    if (!m_exitStatus) {
        ::kill(m_pid, signal);
    }
    return waitExit(timeout);
}

int ChildProcess::waitExit(std::chrono::milliseconds timeout) {
    if (m_exitStatus) {
        return *m_exitStatus;
    }
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    pid_t done = 0;
    // Polls every 10 ms without blocking until the child is reaped or the deadline passes.
    while ((done = ::waitpid(m_pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
        ::kill(m_pid, SIGKILL);
        done = ::waitpid(m_pid, &status, 0);
    }
    // A waitpid failure is recorded as -1, so later calls return it instead of waiting again.
    if (done != m_pid) {
        m_exitStatus = -1;
    } else {
        recordExit(status);
    }
    return *m_exitStatus;
}

bool ChildProcess::isRunning() {
    int status = 0;
    if (!m_exitStatus && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        recordExit(status);
    }
    return !m_exitStatus;
}

void ChildProcess::recordExit(int status) {
    // For example, exit(2) records 2, and a child ended by SIGTERM (15) records 143.
    m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ChildProcess::errorOutput() {
    // Waiting first lets the child's stderr end close, so the read loop ends at end of file
    // instead of blocking.
    waitExit();
    std::string text;
    char chunk[4096];
    ssize_t got = 0;
    while (m_stderr >= 0 && (got = ::read(m_stderr, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

bool ChildProcess::writeInput(std::string_view text) {
    while (!text.empty()) {
        // MSG_NOSIGNAL turns a write to an ended child into an error. A short send loops on the
        // rest, and with m_stdin at -1 the send fails, so the call returns false.
        const ssize_t sent = ::send(m_stdin, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void ChildProcess::closeInput() {
    // Closing the test's end of the socket gives the child end of file on its stdin.
    closeIfOpen(m_stdin);
}

} // namespace netlark
