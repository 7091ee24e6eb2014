/*
 * Sends discovery requests from one UDP socket on POSIX systems, each to the limited broadcast
 * address on the discovery port. open() must run before enableBroadcast() and before either send,
 * since they all use the descriptor it stores. sendRouted() leaves the choice of interface to the
 * routing table. sendThrough() attaches an IP_PKTINFO control message that names one interface for
 * that datagram alone.
 */
#include "transport/request_sender.h"

#include "transport/file_descriptor.h"
#include "transport/network_adapters.h"
#include "transport/ports.h"
#include "transport/socket_address.h"

#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace netlark {

namespace {

sockaddr_in broadcastDestination() {
    return socketAddress(LIMITED_BROADCAST, DISCOVERY_PORT);
}

} // namespace

// Keeps the descriptor type out of the shared header.
struct UdpRequestSender::Socket {
    FileDescriptor fd;
};

UdpRequestSender::UdpRequestSender() : m_socket(std::make_unique<Socket>()) {}

UdpRequestSender::~UdpRequestSender() = default;

bool UdpRequestSender::open() {
    m_socket->fd = FileDescriptor(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    return m_socket->fd.isOpen();
}

bool UdpRequestSender::enableBroadcast() {
    const int on = 1;
    return ::setsockopt(m_socket->fd.get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

bool UdpRequestSender::sendRouted(std::span<const std::uint8_t> datagram) {
    const sockaddr_in destination = broadcastDestination();
    // MSG_NOSIGNAL keeps a failing send from raising SIGPIPE in the process.
    const auto sent = ::sendto(m_socket->fd.get(), datagram.data(), datagram.size(), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    return sent >= 0;
}

// IP_PKTINFO names the interface for this one datagram: a limited broadcast
// with an outgoing interface given skips the routing table and takes that
// interface's own address as its source, and no privilege is needed.
bool UdpRequestSender::sendThrough(const NetworkAdapter& adapter,
                                   std::span<const std::uint8_t> datagram) {
    sockaddr_in destination = broadcastDestination();
    iovec payload{const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
    // Sized for exactly one in_pktinfo and zeroed, so every field not set below stays 0.
    union {
        cmsghdr header;
        char bytes[CMSG_SPACE(sizeof(in_pktinfo))];
    } control{};

    msghdr message{};
    message.msg_name = &destination;
    message.msg_namelen = sizeof destination;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = control.bytes;
    message.msg_controllen = sizeof control.bytes;

    // The zeroed buffer is at least one header long, so CMSG_FIRSTHDR returns a header to fill
    // here.
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    // ipi_spec_dst stays zero, so the source address comes from the chosen interface.
    in_pktinfo outgoing{};
    outgoing.ipi_ifindex = static_cast<int>(adapter.index);
    std::memcpy(CMSG_DATA(header), &outgoing, sizeof outgoing);

    return ::sendmsg(m_socket->fd.get(), &message, MSG_NOSIGNAL) >= 0;
}

} // namespace netlark
