/*
 * Gives tests a small client for the discovery exchange. One UDP socket broadcasts requests to the
 * limited broadcast address on the discovery port; a second one, bound to the reply port on every
 * local address, collects the answers. The constructor opens and configures both sockets and
 * throws if either cannot be made, set up or bound, and the destructor closes both. receive()
 * waits with poll() before reading, so it never blocks longer than its timeout.
 */
#include "lab_client.h"

#include "transport/ports.h"
#include "transport/socket_address.h"

#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace netlark {

namespace {

void enable(int fd, int option) {
    const int on = 1;
    if (::setsockopt(fd, SOL_SOCKET, option, &on, sizeof on) != 0) {
        throw std::runtime_error("setsockopt failed");
    }
}

} // namespace

LabClient::LabClient()
    : m_sendFd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)),
      m_receiveFd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    if (m_sendFd < 0 || m_receiveFd < 0) {
        throw std::runtime_error("socket failed");
    }
    // Without SO_BROADCAST the kernel refuses a sendto() to the broadcast address.
    enable(m_sendFd, SO_BROADCAST);
    enable(m_receiveFd, SO_REUSEADDR);
    // Room for a whole test burst, so a test that is descheduled under load
    // still finds every announcement queued (the kernel caps the request).
    const int bufferBytes = 4 * 1024 * 1024;
    ::setsockopt(m_receiveFd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    const sockaddr_in local = socketAddress(ANY_ADDRESS, REPLY_PORT);
    if (::bind(m_receiveFd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        throw std::runtime_error("bind to the reply port failed");
    }
}

LabClient::~LabClient() {
    ::close(m_sendFd);
    ::close(m_receiveFd);
}

bool LabClient::send(std::span<const std::uint8_t> datagram) {
    const sockaddr_in to = socketAddress(LIMITED_BROADCAST, DISCOVERY_PORT);
    // A send counts only when the whole datagram left in one call.
    return ::sendto(m_sendFd, datagram.data(), datagram.size(), 0,
                    reinterpret_cast<const sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(datagram.size());
}

std::optional<LabClient::Reply> LabClient::receive(std::chrono::milliseconds timeout) {
    pollfd readable{m_receiveFd, POLLIN, 0};
    // poll() returns 0 on timeout and -1 on error, a signal included; both read as no reply.
    if (::poll(&readable, 1, static_cast<int>(timeout.count())) != 1) {
        return std::nullopt;
    }
    // 65536 bytes hold any UDP payload, so no reply is cut short; the buffer is then shrunk to
    // what arrived.
    Reply reply{std::vector<std::uint8_t>(65536)};
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t got = ::recvfrom(m_receiveFd, reply.bytes.data(), reply.bytes.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got < 0) {
        return std::nullopt;
    }
    reply.bytes.resize(static_cast<std::size_t>(got));
    reply.source = addressOf(from);
    return reply;
}

} // namespace netlark
