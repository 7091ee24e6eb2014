#include "cli/password.h"

#include "cli/exit_status.h"
#include "cli/windows/console_events.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace netlark {

namespace {

// The console's input mode before the prompt, for the event handler to put
// back.
HANDLE promptInput = nullptr;
DWORD savedMode = 0;

BOOL WINAPI restoreAndEnd(DWORD event) {
    ::SetConsoleMode(promptInput, savedMode);
    // The prompt's thread waits in the console's read, holding none of the
    // C library's locks, so the process can end from here as exit() ends it.
    std::exit(interruptedStatus(signalOfConsoleEvent(event)));
}

/// Turns off echo on the console while it lives; Ctrl+C or another console
/// event meanwhile puts echo back before it ends the process, with the
/// status a signal ends a command with.
class EchoOff {
public:
    EchoOff(HANDLE console, DWORD mode) {
        promptInput = console;
        savedMode = mode;
        ::SetConsoleCtrlHandler(restoreAndEnd, TRUE);
        ::SetConsoleMode(console, (mode & ~DWORD{ENABLE_ECHO_INPUT}) | ENABLE_LINE_INPUT |
                                      ENABLE_PROCESSED_INPUT);
    }
    ~EchoOff() {
        ::SetConsoleMode(promptInput, savedMode);
        ::SetConsoleCtrlHandler(restoreAndEnd, FALSE);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
};

/// One line typed at the console, without its line end; nothing when input
/// ended (Ctrl+Z at the start of the line, as the C library reads it, or
/// the console gone). Read in the console's code page, which writes the
/// printable ASCII of a password as ASCII.
std::optional<std::string> readConsoleLine(HANDLE input) {
    std::string line;
    while (line.find('\n') == std::string::npos) {
        std::array<char, 64> chunk{};
        DWORD got = 0;
        if (::ReadConsoleA(input, chunk.data(), chunk.size(), &got, nullptr) == 0 || got == 0) {
            if (::GetLastError() == ERROR_OPERATION_ABORTED) {
                // Ctrl+C cut the read short: its handler is ending the
                // process, with the status that says so.
                ::Sleep(5000);
            }
            return std::nullopt;
        }
        line.append(chunk.data(), got);
    }
    line.erase(line.find_first_of("\r\n"));
    if (line.starts_with('\x1a')) {
        return std::nullopt;
    }
    return line;
}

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
    std::optional<std::string> password;
    {
        // Echo goes off before the prompt shows, so nothing typed after it
        // is echoed.
        const EchoOff quiet(input, mode);
        std::cerr << "Admin's password: " << std::flush;
        password = readConsoleLine(input);
    }
    std::cerr << '\n';
    if (!password) {
        return NoPasswordGiven{};
    }
    return *password;
}

} // namespace netlark
