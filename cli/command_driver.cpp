/*
 * Drives a session from a command-line loop. start() opens the link, starts receiving, checks for
 * a bind failure already reported, then starts the session and applies its first effects.
 * runUntil() then repeats a cycle: apply effects, hand the session a due wake-up, and wait on
 * m_woken for received events, a signal, the next wake-up or the deadline. The receiving callback
 * and signal handling reach the loop only through wake() and interrupt(), which set their state
 * under m_mutex and notify m_woken. Effects that are not the link's go to the caller's handler,
 * after a WakeAt sets m_wakeAt and a message is closed at once.
 */
#include "cli/command_driver.h"

#include "link/camera_link.h"
#include "transport/error_text.h"

#include <cerrno>

namespace netlark {

CommandDriver::CommandDriver(Session& session, CameraLink& link)
    : m_session(session), m_link(link) {}

CommandDriver::~CommandDriver() {
    // The link is held by reference and closed here, so it must outlive the driver.
    m_link.close();
}

std::optional<std::string> CommandDriver::start() {
    const Session::LinkOpening opening = m_link.open();
    // The message uses errno as open() left it, so nothing that could change errno may run in
    // between.
    if (opening != Session::LinkOpening::Opened) {
        return std::string("cannot open the request socket: ") + errorText(errno);
    }
    // Receiving starts before the first scan: a command has no window to
    // show first, and a reply port it cannot have is its first answer.
    m_link.startReceiving([this] { wake(); });
    // Only an event already waiting is looked at; if none has arrived yet, start() goes on.
    if (const ReceiveEvent* event = m_link.nextEvent()) {
        // A port already in use gets its own message; any other bind or socket failure reports its
        // error text.
        if (event->kind == ReceiveEvent::Kind::BindFailed && event->error == EADDRINUSE) {
            return "UDP port 1168 is in use: is the Netlark window open?";
        }
        if (event->kind == ReceiveEvent::Kind::BindFailed ||
            event->kind == ReceiveEvent::Kind::SocketFailed) {
            return std::string("cannot receive on UDP port 1168: ") + errorText(event->error);
        }
    }
    m_session.start(opening);
    // No handler is passed, so the start's effects beyond the link's are not shown; a send failure
    // here becomes start()'s error, since no request left.
    applyEffects({});
    if (m_sendFailed) {
        return "sendto error: the discovery requests left through no adapter";
    }
    return std::nullopt;
}

void CommandDriver::wake() {
    const std::scoped_lock lock(m_mutex);
    m_eventsWaiting = true;
    m_woken.notify_one();
}

void CommandDriver::interrupt(int signal) {
    const std::scoped_lock lock(m_mutex);
    // Only the first signal's number is kept; later signals only raise the count, which runUntil()
    // compares with its starting value.
    if (m_signals++ == 0) {
        m_firstSignal = signal;
    }
    m_woken.notify_one();
}

int CommandDriver::interrupted() const {
    const std::scoped_lock lock(m_mutex);
    return m_firstSignal;
}

int CommandDriver::interruptions() const {
    const std::scoped_lock lock(m_mutex);
    return m_signals;
}

void CommandDriver::applyEffects(const EffectHandler& handle) {
    while (const std::optional<Effect> effect = m_session.nextEffect()) {
        switch (performLinkEffect(*effect, m_link, m_session, Clock::now())) {
        case LinkEffect::SendFailed:
            // The flag is never cleared, so sendFailed() reports any failure since start().
            m_sendFailed = true;
            break;
        case LinkEffect::Done:
            break;
        case LinkEffect::NotTheLinks:
            if (const auto* wake = std::get_if<effects::WakeAt>(&*effect)) {
                // Only the latest WakeAt is kept, replacing any earlier time.
                m_wakeAt = wake->when;
            } else if (const auto* message = std::get_if<effects::ShowMessage>(&*effect)) {
                // Messages that traffic causes are the window's: a command
                // reports what it was asked to do, and closes each box at once.
                m_session.messageClosed(message->source, Clock::now());
            }
            // WakeAt and message effects still reach the handler after this bookkeeping.
            if (handle) {
                handle(*effect);
            }
            break;
        }
    }
}

void CommandDriver::drainEvents() {
    while (const ReceiveEvent* event = m_link.nextEvent()) {
        // Each event is stamped with the time it is handled here.
        m_session.received(*event, Clock::now());
        m_link.eventHandled();
    }
}

void CommandDriver::runUntil(const std::function<bool()>& done,
                             std::optional<Clock::time_point> deadline,
                             const EffectHandler& handle) {
    // Signals are counted from this call, so a signal taken before it does not end this run.
    const int signalsBefore = interruptions();
    for (;;) {
        applyEffects(handle);
        // done is checked only after effects are applied, so the caller sees the session after
        // every effect so far.
        if ((done && done()) || interruptions() != signalsBefore) {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (deadline && now >= *deadline) {
            return;
        }
        // A due wake-up goes to the session, and the loop restarts at once so the effects it
        // causes are applied before any wait.
        if (m_wakeAt && now >= *m_wakeAt) {
            m_wakeAt.reset();
            m_session.wake(now);
            continue;
        }
        // The wait ends at the earlier of the deadline and the wake-up, so a deadline in 5 s with
        // a wake-up in 2 s waits at most 2 s; with neither, only an event or a signal ends it.
        std::optional<Clock::time_point> until = deadline;
        if (m_wakeAt && (!until || *m_wakeAt < *until)) {
            until = m_wakeAt;
        }
        {
            std::unique_lock lock(m_mutex);
            const auto eventsWaiting = [&] {
                return m_eventsWaiting || m_signals != signalsBefore;
            };
            if (until) {
                // The predicate is checked under the lock, so a notify sent before the wait began,
                // or a spurious wake-up, is handled correctly.
                m_woken.wait_until(lock, *until, eventsWaiting);
            } else {
                m_woken.wait(lock, eventsWaiting);
            }
            // Cleared under the lock before draining, so an event that arrives during
            // drainEvents() sets it again and the next wait returns at once.
            m_eventsWaiting = false;
        }
        drainEvents();
    }
}

} // namespace netlark
