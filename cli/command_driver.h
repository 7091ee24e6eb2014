#pragma once

#include "session/effects.h"
#include "session/session.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace netlark {

class CameraLink;

/// Drives the session for a command, from a plain loop that waits on the
/// link's received events with a timeout. It decides nothing: it feeds the
/// session what arrives and the time, does the link's effects, and hands
/// every other effect to the command.
class CommandDriver {
public:
    using Clock = Session::Clock;
    using EffectHandler = std::function<void(const Effect& effect)>;

    CommandDriver(Session& session, CameraLink& link);
    ~CommandDriver();
    CommandDriver(const CommandDriver&) = delete;
    CommandDriver& operator=(const CommandDriver&) = delete;

    /// Opens the link, starts receiving and sends the first scan; the reason
    /// it could not, as a message for the user.
    std::optional<std::string> start();

    /// Runs until `done` says so after an effect, until `deadline`, or until
    /// a signal is taken. `handle` sees every effect that is not the link's.
    void runUntil(const std::function<bool()>& done, std::optional<Clock::time_point> deadline,
                  const EffectHandler& handle = {});

    /// A signal asks the command to end early; from any thread.
    void interrupt(int signal);
    /// The first signal taken; 0 while none was.
    int interrupted() const;
    /// How many signals were taken.
    int interruptions() const;

    /// Some request could not leave through any adapter since the start.
    bool sendFailed() const { return m_sendFailed; }

    Session& session() { return m_session; }

private:
    void applyEffects(const EffectHandler& handle);
    void drainEvents();
    void wake();

    Session& m_session;
    CameraLink& m_link;
    std::optional<Clock::time_point> m_wakeAt;
    bool m_sendFailed = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_eventsWaiting = false;
    int m_firstSignal = 0;
    int m_signals = 0;
};

} // namespace netlark
