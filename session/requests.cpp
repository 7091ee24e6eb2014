/*
 * Builds discovery and change datagrams and hands them to a RequestSender, which calls each
 * builder with the MAC of the adapter the request leaves through.
 */
#include "session/requests.h"

#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "transport/request_sender.h"

#include <cstdint>
#include <span>

namespace netlark {

bool sendDiscoveryRequests(RequestSender& sender, const MacAddress& fallbackMac) {
    // A Linux request carries the MAC of the adapter it leaves through, so it
    // is built again for each one.
    LinuxDatagram linuxDiscovery{};
    // The buffer lives outside the lambda, so the span it returns stays valid after the builder
    // returns; each call overwrites it for the next adapter.
    const RequestBuilder buildLinux = [&](const MacAddress& senderMac) {
        linuxDiscovery = buildLinuxDiscovery(senderMac);
        return std::span<const std::uint8_t>(linuxDiscovery);
    };
    // The VxWorks request does not depend on the sender MAC, so it is built once and shared by
    // every adapter.
    const VxWorksRequest vxworksDiscovery = buildVxWorksDiscovery();
    const RequestBuilder buildVxWorks = [&](const MacAddress&) {
        return std::span<const std::uint8_t>(vxworksDiscovery);
    };
    return sender.sendOnEveryInterface(buildLinux, fallbackMac) &&
           sender.sendOnEveryInterface(buildVxWorks, fallbackMac);
}

bool sendChangeRequest(RequestSender& sender, const CameraRow& camera, const ConfigFormValues& form,
                       unsigned adapter, const MacAddress& fallbackMac) {
    // Kept outside the builder, like the Linux buffer, so it is rebuilt for each sender MAC and
    // outlives each builder call while the sender uses it.
    ChangeRequest request;
    const RequestBuilder build = [&](const MacAddress& senderMac) {
        request = buildChangeRequest(camera, form, senderMac);
        return requestBytes(request);
    };
    return sender.sendThroughAdapter(adapter, build, fallbackMac);
}

bool sendBatchChange(RequestSender& sender, const BatchJob& job, const MacAddress& fallbackMac) {
    constexpr int COMPLETE = 4;
    const ConfigFormValues form{job.adminId,
                                job.adminPassword,
                                {job.settings.ip, COMPLETE},
                                {job.settings.gateway, COMPLETE},
                                {job.settings.subnetMask, COMPLETE},
                                {job.settings.dns, COMPLETE}};
    return sendChangeRequest(sender, job.camera, form, job.arrivalInterface, fallbackMac);
}

} // namespace netlark
