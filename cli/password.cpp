/*
 * Gets the admin password from NETLARK_PASSWORD or, when standard input is a terminal, from a
 * prompt on standard error. Echo is turned off only for the time of the read. The password is
 * empty-less only in the sense the user typed it: an empty line gives an empty string, and only
 * end of input gives nullopt.
 */
#include "cli/password.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace netlark {

namespace {

/// Turns off echo on standard input while it lives.
class EchoOff {
public:
    // Settings are written back only if they could be read, so the destructor never applies an
    // unread termios. TCSAFLUSH also discards input typed but not yet read.
    EchoOff() : m_restore(::tcgetattr(STDIN_FILENO, &m_saved) == 0) {
        if (m_restore) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    ~EchoOff() {
        if (m_restore) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_restore;
};

} // namespace

std::optional<std::string> readPassword() {
    if (const char* fromEnvironment = std::getenv("NETLARK_PASSWORD")) {
        return std::string(fromEnvironment);
    }
    // Without a terminal there is no one to prompt, so no password is returned.
    if (::isatty(STDIN_FILENO) == 0) {
        return std::nullopt;
    }
    std::cerr << "Admin's password: " << std::flush;
    std::string password;
    {
        const EchoOff quiet;
        // The inner scope ends the EchoOff before the newline is written, so echo is back on
        // either way.
        if (!std::getline(std::cin, password)) {
            // The newline ends the prompt's line, since the user's Enter was not echoed.
            std::cerr << '\n';
            return std::nullopt;
        }
    }
    std::cerr << '\n';
    return password;
}

} // namespace netlark
