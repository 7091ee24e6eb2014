#include "tools/camsim/udp_socket.h"

#include "transport/socket_address.h"

#include <array>
#include <cstring>
#include <sys/socket.h>

namespace netlark {

UdpSocket::UdpSocket() : m_socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}

bool UdpSocket::enable(int level, int option) {
    const int on = 1;
    return ::setsockopt(m_socket.get(), level, option, &on, sizeof on) == 0;
}

bool UdpSocket::bindAny(std::uint16_t port) {
    const sockaddr_in address = socketAddress(ANY_ADDRESS, port);
    return ::bind(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool UdpSocket::sendBroadcast(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    const sockaddr_in to = socketAddress(LIMITED_BROADCAST, port);
    // A send counts as done only when sendto reports every byte of the datagram; any other result
    // returns false, with errno left for the caller.
    return ::sendto(m_socket.get(), datagram.data(), datagram.size(), 0,
                    reinterpret_cast<const sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(datagram.size());
}

bool UdpSocket::sendBroadcastFrom(std::span<const std::uint8_t> datagram, std::uint16_t port,
                                  const Ipv4Address& source, int interfaceIndex) {
    sockaddr_in to = socketAddress(LIMITED_BROADCAST, port);
    // sendmsg only reads these bytes; the cast just meets iovec's non-const pointer.
    iovec bytes{const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
    // Aligned for cmsghdr and sized by CMSG_SPACE for exactly one in_pktinfo, so CMSG_FIRSTHDR
    // finds room for the header filled in below.
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_ifindex = interfaceIndex;
    // ipi_spec_dst sets the source address the datagram carries, and ipi_ifindex sets the
    // interface it leaves through.
    info.ipi_spec_dst = socketAddress(source, 0).sin_addr;
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    return ::sendmsg(m_socket.get(), &message, 0) == static_cast<ssize_t>(datagram.size());
}

std::optional<UdpSocket::Received> UdpSocket::receive(std::span<std::uint8_t> buffer) {
    iovec bytes{buffer.data(), buffer.size()};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
    msghdr message{};
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    const ssize_t length = ::recvmsg(m_socket.get(), &message, MSG_DONTWAIT);
    if (length < 0) {
        return std::nullopt;
    }
    // The interface stays 0 unless an IP_PKTINFO message came back, which needs that option
    // enabled on the socket.
    Received received{static_cast<std::size_t>(length), 0};
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            received.interfaceIndex = info.ipi_ifindex;
        }
    }
    return received;
}

} // namespace netlark
