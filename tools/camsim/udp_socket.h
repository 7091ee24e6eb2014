#pragma once

#include "protocol/addresses.h"
#include "transport/file_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <span>

namespace netlark {

/// An IPv4 UDP socket, closed when destroyed. Failures leave errno set for
/// the caller's message.
class UdpSocket {
public:
    UdpSocket();

    bool valid() const { return m_socket.isOpen(); }
    int fd() const { return m_socket.get(); }

    /// Turns a flag such as SO_BROADCAST (level SOL_SOCKET) or IP_PKTINFO
    /// (level IPPROTO_IP) on.
    bool enable(int level, int option);
    /// Binds to 0.0.0.0:`port`.
    bool bindAny(std::uint16_t port);
    /// Sends one datagram to 255.255.255.255:`port`.
    bool sendBroadcast(std::span<const std::uint8_t> datagram, std::uint16_t port);
    /// Sends one datagram to 255.255.255.255:`port` with `source` as its
    /// source address, out of the interface numbered `interfaceIndex`.
    bool sendBroadcastFrom(std::span<const std::uint8_t> datagram, std::uint16_t port,
                           const Ipv4Address& source, int interfaceIndex);

    /// One datagram taken from the socket.
    struct Received {
        std::size_t length = 0;
        int interfaceIndex = 0; // where it arrived; known only with IP_PKTINFO on
    };
    /// Takes one queued datagram into `buffer` without waiting; nullopt when
    /// none is queued or on an error.
    std::optional<Received> receive(std::span<std::uint8_t> buffer);

private:
    FileDescriptor m_socket;
};

} // namespace netlark
