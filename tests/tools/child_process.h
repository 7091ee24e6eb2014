#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace netlark {

/// A program run as a child process with the test's environment, its stdout
/// and stderr read through pipes. Every wait is bounded, and the child is
/// always ended and reaped: by stop(), by the destructor, or by the kernel if
/// the test process dies.
class ChildProcess {
public:
    /// Where the child's standard input comes from.
    enum class Input {
        Inherited, // the test's own
        Written,   // what writeInput() sends, until closeInput() or the end of the test
    };

    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 Input input = Input::Inherited);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }

    /// The next stdout line, or nullopt when none comes within `timeout` or
    /// stdout has closed.
    std::optional<std::string> nextLine(std::chrono::milliseconds timeout);

    /// The stdout lines that arrive until none has come for `quiet`, or
    /// stdout has closed.
    std::vector<std::string> linesUntilQuiet(std::chrono::milliseconds quiet);

    /// Reads lines until one starts with `prefix`; returns it, or nullopt on timeout.
    std::optional<std::string> waitForLineStarting(const std::string& prefix,
                                                   std::chrono::milliseconds timeout);

    /// Sends `signal` and returns the exit status (see waitExit()).
    int stop(int signal = SIGTERM, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    /// Waits for the child to end; SIGKILL after `timeout`. Returns the exit
    /// code, or 128 + signal number when a signal ended it.
    int waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    /// The child has not ended yet (it is not waited for).
    bool isRunning();

    /// All of stderr once the child has ended.
    std::string errorOutput();

    /// Writes `text` to the child's standard input (Input::Written); false
    /// when it cannot, as after the child has ended.
    bool writeInput(std::string_view text);
    /// Ends the child's standard input.
    void closeInput();

private:
    void recordExit(int status);

    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_stderr = -1;
    int m_stdin = -1;
    std::string m_pending;
    std::optional<int> m_exitStatus;
};

} // namespace netlark
