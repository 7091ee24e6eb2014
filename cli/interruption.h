#pragma once

#include <functional>
#include <memory>

namespace netlark {

/// SIGINT, SIGTERM and SIGHUP, taken while a command runs so that it ends
/// what it does in good order and says what it did, instead of ending at
/// once. Each signal calls `onSignal` with its number, from a thread of its
/// own. Make it before any other thread starts, so that every thread leaves
/// the signals to it. On Windows the console's events stand for the signals
/// (cli/windows/console_events.h).
class Interruption {
public:
    explicit Interruption(std::function<void(int signal)> onSignal);
    /// The signals end the process again.
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace netlark
