#pragma once

#include "protocol/addresses.h"
#include "transport/receive_event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace netlark {

/// Builds a request for the adapter whose MAC is `senderMac`. The bytes it
/// returns must stay valid until the next call.
using RequestBuilder = std::function<std::span<const std::uint8_t>(const MacAddress& senderMac)>;

/// The one socket every request leaves through, broadcast to
/// 255.255.255.255:7890. An interface, so the link can be tested with
/// failures the system rarely gives.
class RequestSender {
public:
    virtual ~RequestSender() = default;

    /// Creates the UDP socket; false when the system refuses.
    virtual bool open() = 0;
    /// Turns broadcasting on; false when the system refuses.
    virtual bool enableBroadcast() = 0;
    /// Sends the request out of every adapter that is up, broadcast-capable,
    /// not loopback and has an IPv4 address, each copy built for that
    /// adapter's MAC (`fallbackMac` for an adapter without one). With no such
    /// adapter, sends one copy built for `fallbackMac` wherever the routing
    /// table sends a broadcast. False only when no copy left at all: a
    /// failure on one adapter while another succeeded is no error.
    virtual bool sendOnEveryInterface(const RequestBuilder& buildFor,
                                      const MacAddress& fallbackMac) = 0;
    /// Sends a request meant for one camera through `arrivalAdapter` alone, the
    /// adapter the camera was heard on, so the credentials it carries reach
    /// no other network. The copy is built for that adapter's MAC
    /// (`fallbackMac` if it has none). A camera heard on loopback, or on an
    /// adapter not known (index 0), is reached as sendOnEveryInterface()
    /// reaches it. False when the send fails, or when the adapter is gone or
    /// can no longer broadcast.
    virtual bool sendThroughAdapter(AdapterIndex arrivalAdapter, const RequestBuilder& buildFor,
                                    const MacAddress& fallbackMac) = 0;
};

struct NetworkAdapter;

/// The real sender: the system's UDP socket, closed when destroyed. How a
/// copy is made to leave through one adapter is each system's own
/// (transport/posix/, transport/windows/).
class UdpRequestSender final : public RequestSender {
public:
    UdpRequestSender();
    ~UdpRequestSender() override;
    UdpRequestSender(const UdpRequestSender&) = delete;
    UdpRequestSender& operator=(const UdpRequestSender&) = delete;

    bool open() override;
    bool enableBroadcast() override;
    /// A plain broadcast leaves only through the interface the routing table
    /// picks, and fails without a route, so each copy names its interface.
    /// The interfaces are listed afresh for every request.
    bool sendOnEveryInterface(const RequestBuilder& buildFor,
                              const MacAddress& fallbackMac) override;
    bool sendThroughAdapter(AdapterIndex arrivalAdapter, const RequestBuilder& buildFor,
                            const MacAddress& fallbackMac) override;

private:
    bool sendRouted(std::span<const std::uint8_t> datagram);
    bool sendThrough(const NetworkAdapter& adapter, std::span<const std::uint8_t> datagram);

    struct Socket;
    std::unique_ptr<Socket> m_socket;
};

} // namespace netlark
