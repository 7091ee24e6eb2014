#pragma once

#include "link/camera_link.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"

#include <functional>

namespace netlark {

/// The link over the system's sockets: every request leaves through
/// `sender`, every reply arrives through `receiver`.
class UdpCameraLink final : public CameraLink {
public:
    using HostAdapterReader = std::function<MacAddress()>;
    using LocalNetworksReader = std::function<std::vector<SubnetAddress>()>;

    /// `readHostAdapter` gives the MAC carried by Linux requests where the
    /// sender finds no adapter of their own; `readLocalNetworks` the
    /// networks of this computer.
    UdpCameraLink(RequestSender& sender, Receiver& receiver, HostAdapterReader readHostAdapter,
                  LocalNetworksReader readLocalNetworks);
    ~UdpCameraLink() override;

    Session::LinkOpening open() override;
    void startReceiving(std::function<void()> wake) override;
    const ReceiveEvent* nextEvent() override;
    void eventHandled() override;
    bool sendDiscovery() override;
    bool sendChange(const ChangeOrder& order) override;
    std::vector<SubnetAddress> localNetworks() override;
    void close() override;

private:
    RequestSender& m_sender;
    Receiver& m_receiver;
    HostAdapterReader m_readHostAdapter;
    LocalNetworksReader m_readLocalNetworks;
    MacAddress m_hostMac{};
};

} // namespace netlark
