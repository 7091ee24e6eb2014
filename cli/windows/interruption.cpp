#include "cli/interruption.h"

#include "cli/windows/console_events.h"

#include <mutex>

namespace netlark {

namespace {

// The command's watch while one is kept. The system calls the console's
// handlers on a thread of its own for each event.
std::mutex watchMutex;
std::function<void(int)>* currentWatch = nullptr;

BOOL WINAPI takeConsoleEvent(DWORD event) {
    {
        const std::scoped_lock lock(watchMutex);
        if (currentWatch == nullptr) {
            // No command watches: the event ends the process as it would
            // without this handler.
            return FALSE;
        }
        (*currentWatch)(signalOfConsoleEvent(event));
    }
    if (endsWhenHandled(event)) {
        // Returning would end the process at once: it ends instead when the
        // command has ended in good order, with the command's own status.
        ::Sleep(INFINITE);
    }
    return TRUE;
}

} // namespace

/// The console events taken by a handler that hands them to `onSignal`.
struct Interruption::Watch {
    std::function<void(int)> onSignal;
};

Interruption::Interruption(std::function<void(int signal)> onSignal)
    : m_watch(std::make_unique<Watch>(Watch{std::move(onSignal)})) {
    {
        const std::scoped_lock lock(watchMutex);
        currentWatch = &m_watch->onSignal;
    }
    // Added once and never removed: removing a handler waits for the one
    // running, and a closing console's runs until the process ends.
    static const BOOL added = ::SetConsoleCtrlHandler(takeConsoleEvent, TRUE);
    static_cast<void>(added);
}

Interruption::~Interruption() {
    // A handler running now finishes its call first, so none reaches the
    // command once the watch is gone.
    const std::scoped_lock lock(watchMutex);
    currentWatch = nullptr;
}

} // namespace netlark
