#pragma once

#include "tools/camsim/camera_fleet.h"
#include "tools/camsim/udp_socket.h"

#include <optional>
#include <set>
#include <span>

namespace netlark {

/// The one socket all emulated cameras share. It receives requests on
/// 0.0.0.0:7890, noting the interface each arrived on, and broadcasts each
/// answer to port 1168 out of that interface with its camera's address as
/// the source, as IP_PKTINFO allows. IP_TRANSPARENT, which root in the
/// network namespace may set, makes any address usable as a source; without
/// it only this host's own addresses are. An address that cannot be a source
/// is named once on stderr, and its answers leave from this host's address.
class CameraSocket {
public:
    /// Opens and binds the socket; false, with a message on stderr, when it cannot.
    bool open();

    int fd() const { return m_socket.fd(); }

    /// Takes one queued datagram; nullopt when none is queued or on an error,
    /// which is reported.
    std::optional<UdpSocket::Received> receive(std::span<std::uint8_t> buffer);

    /// Sends `answer` from `source` out of interface `interfaceIndex`; a
    /// failure to send at all is reported on stderr.
    AnswerFate send(std::span<const std::uint8_t> answer, const Ipv4Address& source,
                    int interfaceIndex);

private:
    UdpSocket m_socket;
    std::set<Ipv4Address> m_refusedSources; // named on stderr already
};

} // namespace netlark
