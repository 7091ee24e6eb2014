#pragma once

#include <csignal>
#include <windows.h>

namespace netlark {

/// The POSIX signal that a console event stands for, so that a command ends
/// on Windows as it does elsewhere, with the same report and exit status:
/// Ctrl+C and Ctrl+Break are SIGINT, the console window closed is SIGHUP (its
/// terminal gone), logoff and shutdown are SIGTERM. SIGHUP keeps its POSIX
/// number, which the C library here does not name.
inline int signalOfConsoleEvent(DWORD event) {
    constexpr int HANGUP = 1;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return SIGINT;
    case CTRL_CLOSE_EVENT:
        return HANGUP;
    default:
        return SIGTERM;
    }
}

/// Ctrl+C and Ctrl+Break leave the process to its handlers. After a console
/// closes, a user logs off or the system shuts down, the system ends the
/// process as soon as a handler returns, or after a grace period of a few
/// seconds.
inline bool endsWhenHandled(DWORD event) {
    return event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
}

} // namespace netlark
