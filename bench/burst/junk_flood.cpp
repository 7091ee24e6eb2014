#include "bench/burst/junk_flood.h"

#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "transport/ports.h"
#include "transport/socket_address.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>

namespace netlark::bench {

namespace {

/// Shorter than any reply: the program reports a receive error.
constexpr std::size_t SHORT_LENGTH = 12;
/// Any key makes a sound Linux reply; this one reads "JUNK" on the wire.
constexpr std::uint32_t JUNK_KEY = 0x4B4E554A;
/// How often the wait for the burst looks whether it was called off.
constexpr int WATCH_SLICE_MS = 10;

/// The flood's datagrams, one of each shape.
struct JunkShapes {
    VxWorksReply unknownOpcode{'9', '9'};
    std::array<std::uint8_t, SHORT_LENGTH> tooShort{};
    LinuxDatagram unrequestedSuccess = encodeLinuxResult(OP_SET_DONE, JUNK_KEY);

    std::array<std::span<const std::uint8_t>, 3> all() const {
        return {unknownOpcode, tooShort, unrequestedSuccess};
    }
};

const JunkShapes& junkShapes() {
    static const JunkShapes shapes;
    return shapes;
}

/// True for a captured IPv4 packet that carries a UDP datagram to the reply port.
bool toReplyPort(std::span<const std::uint8_t> packet) {
    if (packet.empty()) {
        return false;
    }
    const std::size_t ipHeader = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
    return packet.size() >= ipHeader + 4 &&
           (packet[ipHeader + 2] << 8 | packet[ipHeader + 3]) == REPLY_PORT;
}

std::chrono::nanoseconds threadCpuTime() {
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

FileDescriptor broadcastSocket() {
    FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    if (!socket.isOpen() ||
        ::setsockopt(socket.get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        throw std::runtime_error("cannot open the junk flood's socket");
    }
    return socket;
}

} // namespace

JunkFlood::JunkFlood(std::uint32_t count) {
    if (count == 0) {
        return;
    }
    // Both sockets are open before the emulator starts: its first datagram
    // is seen, and the flood's first one leaves without delay.
    m_watch = FileDescriptor(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!m_watch.isOpen()) {
        throw std::runtime_error("cannot watch for the burst (a raw socket needs CAP_NET_RAW)");
    }
    m_socket = broadcastSocket();
    m_thread = std::thread([this, count] { run(count); });
}

JunkFlood::~JunkFlood() {
    waitForEnd();
}

std::optional<SentJunk> JunkFlood::waitForEnd() {
    m_burstOver.store(true, std::memory_order_release);
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_result;
}

void JunkFlood::run(std::uint32_t count) {
    SentJunk result;
    if (waitForBurst()) {
        // A raw socket gets a copy of every datagram: the burst's rest is
        // not to pay for it.
        m_watch = FileDescriptor();
        result = send(count);
    }
    result.senderCpu = threadCpuTime();
    m_result = result;
}

bool JunkFlood::waitForBurst() {
    std::array<std::uint8_t, 128> packet{};
    while (!m_burstOver.load(std::memory_order_acquire)) {
        pollfd readable{m_watch.get(), POLLIN, 0};
        if (::poll(&readable, 1, WATCH_SLICE_MS) <= 0) {
            continue;
        }
        const ssize_t length = ::recv(m_watch.get(), packet.data(), packet.size(), 0);
        if (length > 0 && toReplyPort(std::span(packet).first(static_cast<std::size_t>(length)))) {
            return true;
        }
    }
    return false;
}

SentJunk JunkFlood::send(std::uint32_t count) {
    const sockaddr_in to = socketAddress(LIMITED_BROADCAST, REPLY_PORT);
    const auto shapes = junkShapes().all();
    SentJunk result;
    const Clock::time_point start = Clock::now();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> bytes = shapes[i % shapes.size()];
        if (::sendto(m_socket.get(), bytes.data(), bytes.size(), 0,
                     reinterpret_cast<const sockaddr*>(&to),
                     sizeof to) == static_cast<ssize_t>(bytes.size())) {
            ++result.sent;
        }
    }
    result.took = Clock::now() - start;
    return result;
}

bool isJunk(std::span<const std::uint8_t> datagram) {
    const auto shapes = junkShapes().all();
    return std::any_of(shapes.begin(), shapes.end(),
                       [datagram](std::span<const std::uint8_t> shape) {
                           return std::ranges::equal(datagram, shape);
                       });
}

} // namespace netlark::bench
