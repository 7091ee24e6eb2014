/*
 * Chooses which adapters a request leaves through and builds one copy per adapter, using that
 * adapter's MAC. The sending itself is left to sendThrough() and sendRouted(). Adapters are listed
 * afresh on each call, so an adapter that went away or came up since the last request is taken
 * into account.
 */
#include "transport/request_sender.h"

#include "transport/network_adapters.h"

#include <algorithm>

namespace netlark {

bool UdpRequestSender::sendOnEveryInterface(const RequestBuilder& buildFor,
                                            const MacAddress& fallbackMac) {
    std::vector<NetworkAdapter> interfaces = networkAdapters();
    // Only adapters that canBroadcastIpv4 accepts remain; when none do, a single routed copy goes
    // out.
    std::erase_if(interfaces,
                  [](const NetworkAdapter& adapter) { return !adapter.canBroadcastIpv4(); });
    if (interfaces.empty()) {
        return sendRouted(buildFor(fallbackMac));
    }
    bool sentOnAny = false;
    for (const NetworkAdapter& adapter : interfaces) {
        // An all-zero MAC counts as having none.
        const MacAddress& senderMac = adapter.mac != MacAddress{} ? adapter.mac : fallbackMac;
        // Each copy is sent before buildFor runs again, since the bytes it returns last only until
        // its next call.
        if (sendThrough(adapter, buildFor(senderMac))) {
            sentOnAny = true;
        }
    }
    return sentOnAny;
}

bool UdpRequestSender::sendThroughAdapter(AdapterIndex arrivalAdapter,
                                          const RequestBuilder& buildFor,
                                          const MacAddress& fallbackMac) {
    const std::vector<NetworkAdapter> adapters = networkAdapters();
    const auto adapter = std::ranges::find(adapters, arrivalAdapter, &NetworkAdapter::index);
    // Index 0, or an adapter found and marked loopback, falls back to every interface. For
    // example, index 1 found as loopback goes to all adapters, while index 3 missing from the list
    // fails below.
    if (arrivalAdapter == 0 || (adapter != adapters.end() && adapter->loopback)) {
        return sendOnEveryInterface(buildFor, fallbackMac);
    }
    // A vanished adapter, or one that can no longer broadcast, gives false without sending
    // anywhere else.
    if (adapter == adapters.end() || !adapter->canBroadcastIpv4()) {
        return false;
    }
    const MacAddress& senderMac = adapter->mac != MacAddress{} ? adapter->mac : fallbackMac;
    return sendThrough(*adapter, buildFor(senderMac));
}

} // namespace netlark
