#include "cli/password.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace netlark {

namespace {

// The terminal's settings before the prompt, for a signal handler to put back.
termios savedTerminal{};

constexpr std::array<int, 4> ENDING_SIGNALS{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void restoreAndEnd(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// Turns off echo on standard input while it lives; a signal meanwhile puts
/// echo back before it ends the process as it would have.
class EchoOff {
public:
    EchoOff() : m_restore(::tcgetattr(STDIN_FILENO, &savedTerminal) == 0) {
        if (!m_restore) {
            return;
        }
        struct sigaction handler {};
        handler.sa_handler = restoreAndEnd;
        sigemptyset(&handler.sa_mask);
        for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
            ::sigaction(ENDING_SIGNALS[i], &handler, &m_previous[i]);
        }
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (!m_restore) {
            return;
        }
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
            ::sigaction(ENDING_SIGNALS[i], &m_previous[i], nullptr);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool m_restore;
    std::array<struct sigaction, ENDING_SIGNALS.size()> m_previous{};
};

} // namespace

PasswordAnswer readPassword() {
    if (const char* fromEnvironment = std::getenv("NETLARK_PASSWORD")) {
        return std::string(fromEnvironment);
    }
    if (::isatty(STDIN_FILENO) == 0) {
        return NoPasswordSource{};
    }
    std::string password;
    bool answered = false;
    {
        // Echo goes off before the prompt shows, so nothing typed after it
        // is echoed or thrown away.
        const EchoOff quiet;
        std::cerr << "Admin's password: " << std::flush;
        answered = static_cast<bool>(std::getline(std::cin, password));
    }
    std::cerr << '\n';
    if (!answered) {
        return NoPasswordGiven{};
    }
    return password;
}

} // namespace netlark
