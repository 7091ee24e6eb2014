#include "tools/camsim/udp_socket.h"

#include "transport/socket_address.h"

#include <sys/socket.h>

namespace netlark {

UdpSocket::UdpSocket() : m_socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}

bool UdpSocket::enable(int option) {
    const int on = 1;
    return ::setsockopt(m_socket.get(), SOL_SOCKET, option, &on, sizeof on) == 0;
}

bool UdpSocket::bindAny(std::uint16_t port) {
    const sockaddr_in address = socketAddress(ANY_ADDRESS, port);
    return ::bind(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool UdpSocket::sendBroadcast(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    const sockaddr_in to = socketAddress(LIMITED_BROADCAST, port);
    return ::sendto(m_socket.get(), datagram.data(), datagram.size(), 0,
                    reinterpret_cast<const sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(datagram.size());
}

} // namespace netlark
