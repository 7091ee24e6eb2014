/*
 * Implements the camera link over a request sender and a receiver, both held by reference. open()
 * readies the sender for broadcast, reads the host MAC and binds the receiver. The receive calls
 * forward to the receiver's event queue. Each send hands the sender a builder callback, which
 * makes the datagram once per adapter with that adapter's MAC. The host MAC read in open() goes
 * with every send as the MAC to use where the sender finds none of the adapter's own.
 */
#include "link/udp_camera_link.h"

#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"

namespace netlark {

UdpCameraLink::UdpCameraLink(RequestSender& sender, Receiver& receiver,
                             HostAdapterReader readHostAdapter,
                             LocalNetworksReader readLocalNetworks)
    : m_sender(sender), m_receiver(receiver), m_readHostAdapter(std::move(readHostAdapter)),
      m_readLocalNetworks(std::move(readLocalNetworks)) {}

// Stops the receiver when the link goes away; the interface allows close() to run more than once,
// so an earlier explicit close is fine.
UdpCameraLink::~UdpCameraLink() {
    close();
}

Session::LinkOpening UdpCameraLink::open() {
    // Each failed step returns at once, so a failed open never binds the reply port, and the
    // session learns which step failed.
    if (!m_sender.open()) {
        return Session::LinkOpening::SendSocketFailed;
    }
    if (!m_sender.enableBroadcast()) {
        return Session::LinkOpening::BroadcastFailed;
    }
    m_hostMac = m_readHostAdapter();
    // The reply port is bound before the first request goes out, so a camera
    // that answers at once is not lost.
    m_receiver.bindSocket();
    // A failed bind does not change this result; the interface reports it as the first received
    // event once receiving starts.
    return Session::LinkOpening::Opened;
}

void UdpCameraLink::startReceiving(std::function<void()> wake) {
    m_receiver.start(std::move(wake));
}

const ReceiveEvent* UdpCameraLink::nextEvent() {
    return m_receiver.front();
}

void UdpCameraLink::eventHandled() {
    m_receiver.pop();
}

bool UdpCameraLink::sendDiscovery() {
    // A Linux request carries the MAC of the adapter it leaves through, so it
    // is built again for each one.
    LinuxDatagram linuxDiscovery{};
    // The sender calls this once per adapter, and each call overwrites linuxDiscovery, so the
    // returned span shows only the latest build.
    const RequestBuilder buildLinux = [&](const MacAddress& senderMac) {
        linuxDiscovery = buildLinuxDiscovery(senderMac);
        return std::span<const std::uint8_t>(linuxDiscovery);
    };
    const VxWorksRequest vxworksDiscovery = buildVxWorksDiscovery();
    // The VxWorks request does not depend on the sender MAC, so it is built once and the same
    // bytes go out of every adapter.
    const RequestBuilder buildVxWorks = [&](const MacAddress&) {
        return std::span<const std::uint8_t>(vxworksDiscovery);
    };
    // With && short-circuiting, a failed Linux send means no VxWorks request goes out at all.
    return m_sender.sendOnEveryInterface(buildLinux, m_hostMac) &&
           m_sender.sendOnEveryInterface(buildVxWorks, m_hostMac);
}

bool UdpCameraLink::sendChange(const ChangeOrder& order) {
    ChangeRequest request;
    // Built per call with the MAC the sender supplies for the camera's arrival adapter, like the
    // Linux discovery.
    const RequestBuilder build = [&](const MacAddress& senderMac) {
        request = buildChangeRequest(order, senderMac);
        return requestBytes(request);
    };
    return m_sender.sendThroughAdapter(order.arrivalAdapter, build, m_hostMac);
}

std::vector<SubnetAddress> UdpCameraLink::localNetworks() {
    return m_readLocalNetworks();
}

void UdpCameraLink::close() {
    m_receiver.stop();
}

} // namespace netlark
