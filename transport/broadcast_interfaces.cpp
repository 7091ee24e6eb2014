/*
 * Narrows the adapter list to those that canBroadcastIpv4(), keeping their index, name and MAC, in
 * list order.
 */
#include "transport/broadcast_interfaces.h"

#include "transport/network_adapters.h"

namespace netlark {

std::vector<BroadcastInterface> broadcastInterfaces() {
    std::vector<BroadcastInterface> found;
    for (NetworkAdapter& adapter : networkAdapters()) {
        if (adapter.canBroadcastIpv4()) {
            found.push_back({adapter.index, std::move(adapter.name), adapter.mac});
        }
    }
    return found;
}

} // namespace netlark
