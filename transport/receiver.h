#pragma once

#include "transport/event_ring.h"
#include "transport/ports.h"
#include "transport/receive_event.h"
#include "transport/reply_socket.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

namespace netlark {

struct ReceiverOptions {
    std::uint16_t port = REPLY_PORT;
    /// How many received events may wait for the driver. 1 gives the strict
    /// hand-off: nothing is received until the driver has handled the last one.
    std::size_t ringCapacity = 1;
    /// SO_RCVBUF to ask for; 0 keeps the system's default.
    int socketBufferBytes = 0;
};

/// The reply socket on 0.0.0.0:<port> and the thread that receives on it.
///
/// The receiver thread fills a bounded ring of ReceiveEvents; the thread that
/// drives the session (the window's, or a command's) takes them one at a time,
/// in arrival order, with front() and pop(). A slot is never written again
/// before the driver has popped it, so the driver reads each datagram in place
/// while its handler runs.
class Receiver {
public:
    explicit Receiver(ReceiverOptions options = {});
    /// Stops the thread and closes the socket.
    ~Receiver();
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    /// Creates the socket and binds it, so replies queue from this moment on.
    /// A failure is kept and reported as the first event once start() runs.
    void bindSocket();

    /// Starts the receiver thread (binding first if bindSocket() was not
    /// called). `wake` is called from the receiver thread whenever events are
    /// waiting; calls may be coalesced, so the driver drains all it finds.
    /// `wake` must not wait for the driver's thread, since stop() joins the
    /// receiver thread from there.
    void start(std::function<void()> wake);

    /// Driver side: the oldest event not yet popped, or nullptr.
    const ReceiveEvent* front();
    /// Driver side: the event from front() has been handled; its slot is free.
    void pop();

    /// Ends the thread promptly, also while it waits for a free slot. Safe to
    /// call more than once and before start().
    void stop();

private:
    void reportSetupFailure(SetupFailure failure);
    void receiveLoop();

    ReceiverOptions m_options;
    EventRing m_ring;
    ReplySocket m_socket;
    /// Why nothing will be received, kept until start() reports it.
    std::optional<SetupFailure> m_setupFailure;
    bool m_bindAttempted = false;
    bool m_started = false;
    std::function<void()> m_wake;
    std::thread m_thread;
};

} // namespace netlark
