/*
 * Gathers every IPv4 address with its mask from adapters that are up and not loopback, adapter by
 * adapter in list order.
 */
#include "transport/network_adapters.h"

namespace netlark {

std::vector<SubnetAddress> localNetworks() {
    std::vector<SubnetAddress> networks;
    for (const NetworkAdapter& adapter : networkAdapters()) {
        if (adapter.up && !adapter.loopback) {
            networks.insert(networks.end(), adapter.ipv4.begin(), adapter.ipv4.end());
        }
    }
    return networks;
}

} // namespace netlark
