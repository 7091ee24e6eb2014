#include "cli/password.h"

#include <cstdlib>
#include <iostream>
#include <windows.h>

namespace netlark {

namespace {

/// Turns off echo on the console while it lives.
class EchoOff {
public:
    EchoOff(HANDLE console, DWORD mode) : m_console(console), m_saved(mode) {
        ::SetConsoleMode(m_console, (mode & ~DWORD{ENABLE_ECHO_INPUT}) | ENABLE_LINE_INPUT);
    }
    ~EchoOff() { ::SetConsoleMode(m_console, m_saved); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    HANDLE m_console;
    DWORD m_saved;
};

} // namespace

PasswordAnswer readPassword() {
    if (const char* fromEnvironment = std::getenv("NETLARK_PASSWORD")) {
        return std::string(fromEnvironment);
    }
    // Only a console can be asked: piped or redirected input has no mode.
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == nullptr || input == INVALID_HANDLE_VALUE || ::GetConsoleMode(input, &mode) == 0) {
        return NoPasswordSource{};
    }
    std::cerr << "Admin's password: " << std::flush;
    std::string password;
    {
        const EchoOff quiet(input, mode);
        if (!std::getline(std::cin, password)) {
            std::cerr << '\n';
            return NoPasswordGiven{};
        }
    }
    std::cerr << '\n';
    // The console ends a line with CR LF; text mode leaves the CR when the
    // line is read in pieces.
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    return password;
}

} // namespace netlark
