#pragma once

#include "transport/event_ring.h"
#include "transport/receive_event.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace netlark {

/// Why nothing will be received: the event that says so, and the error.
struct SetupFailure {
    ReceiveEvent::Kind kind;
    int error;
};

/// What a wait for datagrams ended with: some are waiting (neither field
/// set), stop was asked for, or the wait failed with `error`.
struct ReadyState {
    bool stopped = false;
    int error = 0;
};

/// The receiver's socket and what ends a wait on it: the part of the
/// receiver each system does its own way (transport/posix/,
/// transport/windows/). Errors are errno values on every system, so the
/// layers above compare and describe them in one way.
class ReplySocket {
public:
    ReplySocket();
    ~ReplySocket();
    ReplySocket(const ReplySocket&) = delete;
    ReplySocket& operator=(const ReplySocket&) = delete;

    /// Creates the socket and binds it to 0.0.0.0:<port>, every datagram to
    /// name the adapter it arrived on. `bufferBytes` above 0 asks for that
    /// much queue, which the system may cap.
    std::optional<SetupFailure> bind(std::uint16_t port, int bufferBytes);
    /// Makes ready what interrupt() signals; called once, after bind().
    std::optional<SetupFailure> prepareWait();
    /// Blocks until datagrams are waiting or interrupt() was called. A signal
    /// arriving meanwhile only restarts the wait; any other failure ends it.
    ReadyState wait();
    /// From any thread: ends the current wait and every later one.
    void interrupt();
    /// Takes up to `freeSlots` waiting datagrams without blocking, each into
    /// the ring's next free slot, and returns how many slots it filled: none
    /// when nothing was waiting, one for a failure.
    std::size_t receive(EventRing& ring, std::size_t freeSlots);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

/// Replies should be taken off the socket quickly on a busy desktop: asks
/// the system to run the calling thread ahead of others. Raising a thread's
/// priority may need a privilege the user lacks, so a refusal is fine.
void raiseReceiverThreadPriority();

} // namespace netlark
