/*
 * Measures how many of a burst's announcements a plain receive loop takes off the reply port, as
 * the floor the other receiving paths are compared with. receiveWithBareLoop opens the socket
 * through boundReplySocket and starts the junk flood and the emulator. It then drains the socket
 * in batches with recvmmsg on the calling thread, counting only non-junk datagrams through
 * announcementsAmong. Around the burst it samples the UDP drop counter and the process CPU time,
 * and fills a Listing from the differences.
 */
#include "bench/burst/bare_loop.h"

#include "bench/burst/camsim_burst.h"
#include "bench/burst/junk_flood.h"
#include "bench/burst/receive_buffer.h"
#include "transport/file_descriptor.h"
#include "transport/ports.h"
#include "transport/receive_event.h"
#include "transport/socket_address.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>

namespace netlark::bench {

namespace {

// Each recvmmsg call takes up to this many datagrams into buffers of their own in Buffers, and
// every call reuses the same buffers.
constexpr unsigned BATCH = 64;
/// Once the emulator has ended, a queue that stays empty this long is done
/// with: the last datagrams may still be on their way through the loopback.
constexpr int SETTLE_MS = 20;

using Buffers = std::array<std::array<std::uint8_t, RECEIVE_BUFFER_SIZE>, BATCH>;

/// The burst's announcements among the first `received` messages; the junk
/// flood's datagrams are taken off the socket but not counted.
int announcementsAmong(const std::array<mmsghdr, BATCH>& messages, const Buffers& buffers,
                       int received) {
    int announcements = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(received); ++i) {
        // With MSG_TRUNC, msg_len is the datagram's full length even when it did not fit, so it is
        // held to the buffer's size before the span is taken.
        const std::size_t length = std::min<std::size_t>(messages[i].msg_len, RECEIVE_BUFFER_SIZE);
        if (!isJunk(std::span(buffers[i]).first(length))) {
            ++announcements;
        }
    }
    return announcements;
}

FileDescriptor boundReplySocket(BufferLimit limit) {
    FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const int bytes = socketBufferRequest(limit);
    const sockaddr_in address = socketAddress(ANY_ADDRESS, REPLY_PORT);
    // Any of the three steps failing throws; when the socket did not open, short-circuiting skips
    // setsockopt and bind.
    if (!socket.isOpen() ||
        ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0 ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot open the reply socket");
    }
    return socket;
}

} // namespace

Listing receiveWithBareLoop(const BurstCase& burst) {
    const FileDescriptor socket = boundReplySocket(burst.buffer);
    Listing listing;
    listing.effectiveBuffer = effectiveReceiveBuffer(REPLY_PORT);
    Buffers buffers{};
    std::array<iovec, BATCH> slices{};
    std::array<mmsghdr, BATCH> messages{};
    for (unsigned i = 0; i < BATCH; ++i) {
        slices[i] = {buffers[i].data(), buffers[i].size()};
        messages[i].msg_hdr.msg_iov = &slices[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }

    // The counters are read before the flood and the emulator start, so the differences taken
    // afterwards cover the whole burst.
    const std::uint64_t dropsBefore = udpReceiveBufferErrors();
    HandledTimes handled;
    const std::chrono::nanoseconds cpuBefore = processCpuTime();
    {
        JunkFlood junk(burst.junk);
        CamsimBurst camsim(burst);
        while (true) {
            // The finished state is taken before the receive, so a burst that ends during the call
            // still gets one more receive and a settle wait before the loop stops.
            const bool finished = camsim.finished();
            const int received =
                ::recvmmsg(socket.get(), messages.data(), BATCH, MSG_DONTWAIT | MSG_TRUNC, nullptr);
            if (received > 0) {
                if (const int announcements = announcementsAmong(messages, buffers, received);
                    announcements > 0) {
                    handled.note(announcements);
                }
                // A non-empty batch goes straight back to recvmmsg without polling, since more
                // datagrams may already be queued.
                continue;
            }
            pollfd readable{socket.get(), POLLIN, 0};
            // Before the emulator ends, poll waits at most 10 ms so that its end is noticed soon;
            // afterwards the loop stops only once the socket stays empty for SETTLE_MS.
            if (::poll(&readable, 1, finished ? SETTLE_MS : 10) == 0 && finished) {
                break;
            }
        }
        // The flood and the emulator objects live only inside this block, so both have ended
        // before the drop counter and the CPU time are read.
        listing.sent = camsim.waitForEnd();
        listing.junk = junk.waitForEnd();
    }
    listing.listed = handled.count();
    listing.lastHandled = handled.last();
    listing.socketDrops = udpReceiveBufferErrors() - dropsBefore;
    // The junk sender's own CPU time is subtracted, so cpu holds the receiving side's share alone.
    listing.cpu = receivingCpuSince(cpuBefore, listing.junk);
    return listing;
}

} // namespace netlark::bench
