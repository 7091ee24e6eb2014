/*
 * Wraps the UdpSocket that all emulated cameras share. open sets the socket options and binds.
 * receive hands a datagram on and reports only real errors. send first tries the camera's own
 * address as the source, then falls back to a plain broadcast from this host. m_refusedSources
 * lasts across sends, so each refused address is named on stderr only once.
 */
#include "tools/camsim/camera_socket.h"

#include "cameras/camera_text.h"
#include "transport/ports.h"
#include "transport/socket_address.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace netlark {

namespace {

void reportError(const char* what, int error) {
    std::fprintf(stderr, "netlark-camsim: %s: %s\n", what, std::strerror(error));
}

/// The errors of a send that the source address, or the interface it was to
/// leave through, is to blame for; others (a full buffer) pass.
bool refusesSource(int error) {
    return error == EINVAL || error == ENETUNREACH || error == EADDRNOTAVAIL || error == EPERM ||
           error == EACCES || error == ENODEV || error == ENXIO;
}

} // namespace

bool CameraSocket::open() {
    // Any step failing here is fatal. IP_PKTINFO is needed before binding, so that receive can
    // note the arrival interface and send can choose both source and interface.
    if (!m_socket.valid() || !m_socket.enable(SOL_SOCKET, SO_REUSEADDR) ||
        !m_socket.enable(SOL_SOCKET, SO_BROADCAST) || !m_socket.enable(IPPROTO_IP, IP_PKTINFO) ||
        !m_socket.bindAny(DISCOVERY_PORT)) {
        std::fprintf(stderr, "netlark-camsim: cannot open UDP port %u: %s\n", DISCOVERY_PORT,
                     std::strerror(errno));
        return false;
    }
    // This failure is only a warning. open still succeeds, and send later falls back to the host's
    // address for any source the system refuses.
    if (!m_socket.enable(IPPROTO_IP, IP_TRANSPARENT)) {
        std::fprintf(stderr,
                     "netlark-camsim: cannot set IP_TRANSPARENT (%s): only this host's own "
                     "addresses can be the cameras' sources\n",
                     std::strerror(errno));
    }
    return true;
}

std::optional<UdpSocket::Received> CameraSocket::receive(std::span<std::uint8_t> buffer) {
    const auto received = m_socket.receive(buffer);
    // An empty queue or an interrupted call is normal and stays silent. The caller gets nullopt
    // either way.
    if (!received && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        reportError("recvmsg", errno);
    }
    return received;
}

AnswerFate CameraSocket::send(std::span<const std::uint8_t> answer, const Ipv4Address& source,
                              int interfaceIndex) {
    // For 0.0.0.0 the system would put in an address of its own, unannounced.
    const bool usable = source != ANY_ADDRESS;
    if (usable && m_socket.sendBroadcastFrom(answer, REPLY_PORT, source, interfaceIndex)) {
        return AnswerFate::FromCamera;
    }
    const int reason = usable ? errno : EADDRNOTAVAIL;
    if (!refusesSource(reason)) {
        reportError("sendmsg", reason);
        return AnswerFate::NotSent;
    }
    if (m_refusedSources.insert(source).second) {
        std::fprintf(stderr,
                     "netlark-camsim: cannot send from the camera address %s (%s); its answers "
                     "leave from this host's address instead\n",
                     std::string(dottedText(source).view()).c_str(), std::strerror(reason));
    }
    if (!m_socket.sendBroadcast(answer, REPLY_PORT)) {
        reportError("sendto", errno);
        return AnswerFate::NotSent;
    }
    return AnswerFate::FromHost;
}

} // namespace netlark
