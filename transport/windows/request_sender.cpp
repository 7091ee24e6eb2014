#include "transport/request_sender.h"

#include "transport/network_adapters.h"
#include "transport/ports.h"
#include "transport/socket_address.h"
#include "transport/windows/winsock.h"

#include <cerrno>

namespace netlark {

namespace {

bool sendBroadcast(const WinsockSocket& socket, std::span<const std::uint8_t> datagram) {
    const sockaddr_in destination = socketAddress(LIMITED_BROADCAST, DISCOVERY_PORT);
    return ::sendto(socket.get(), reinterpret_cast<const char*>(datagram.data()),
                    static_cast<int>(datagram.size()), 0,
                    reinterpret_cast<const sockaddr*>(&destination),
                    sizeof destination) != SOCKET_ERROR;
}

} // namespace

struct UdpRequestSender::Socket {
    WinsockSocket routed;
};

UdpRequestSender::UdpRequestSender() : m_socket(std::make_unique<Socket>()) {}

UdpRequestSender::~UdpRequestSender() = default;

// errno says why open() or enableBroadcast() failed, as on other systems.
bool UdpRequestSender::open() {
    m_socket->routed = openUdpSocket();
    if (!m_socket->routed.isOpen()) {
        errno = lastSocketError();
    }
    return m_socket->routed.isOpen();
}

bool UdpRequestSender::enableBroadcast() {
    if (!setSocketOption(m_socket->routed, SOL_SOCKET, SO_BROADCAST, 1)) {
        errno = lastSocketError();
        return false;
    }
    return true;
}

bool UdpRequestSender::sendRouted(std::span<const std::uint8_t> datagram) {
    return sendBroadcast(m_socket->routed, datagram);
}

// A limited broadcast from a socket bound to an adapter's own address leaves
// through that adapter alone, whatever the routing table says, and needs no
// privilege. The socket lives for this one datagram, as the adapter's
// address may change before the next.
bool UdpRequestSender::sendThrough(const NetworkAdapter& adapter,
                                   std::span<const std::uint8_t> datagram) {
    const WinsockSocket through = openUdpSocket();
    if (!through.isOpen() || !setSocketOption(through, SOL_SOCKET, SO_BROADCAST, 1)) {
        return false;
    }
    const sockaddr_in local = socketAddress(adapter.ipv4.front().address, 0);
    if (::bind(through.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        return false;
    }
    return sendBroadcast(through, datagram);
}

} // namespace netlark
