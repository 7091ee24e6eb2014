/*
 * Builds the adapter list from one getifaddrs() snapshot. Each entry is matched to its adapter by
 * interface name, and the first entry seen creates the adapter with its index and flags. AF_PACKET
 * entries then set its hardware address, and AF_INET entries add an address with its mask.
 */
#include "transport/network_adapters.h"

#include <algorithm>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <memory>
#include <net/if.h>
#include <netinet/in.h>

namespace netlark {

namespace {

// An address given a label ("eth0:1") is listed under the label; interface
// names never hold a colon, so the interface is the part before it.
std::string interfaceName(const char* listedName) {
    // strcspn gives the length before the first colon, or the whole length, so "eth0:1" becomes
    // "eth0" and "eth0" stays as it is.
    return std::string(listedName, std::strcspn(listedName, ":"));
}

Ipv4Address ipv4Of(const sockaddr* address) {
    Ipv4Address octets{};
    // A null or non-IPv4 address, such as an absent netmask, gives 0.0.0.0.
    if (address != nullptr && address->sa_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
        // s_addr is in network byte order, so copying its bytes leaves the octets in their written
        // order.
        std::memcpy(octets.data(), &in.s_addr, octets.size());
    }
    return octets;
}

MacAddress macOf(const sockaddr* address) {
    const auto* link = reinterpret_cast<const sockaddr_ll*>(address);
    MacAddress mac{};
    // Only a 6-byte hardware address is copied; any other length leaves the MAC all zero.
    if (link->sll_halen == mac.size()) {
        std::copy_n(link->sll_addr, mac.size(), mac.begin());
    }
    return mac;
}

// The adapter an entry belongs to, added the first time it is seen; nullptr
// for an adapter gone since the list was read.
NetworkAdapter* adapterOf(std::vector<NetworkAdapter>& adapters, const ifaddrs& entry) {
    std::string name = interfaceName(entry.ifa_name);
    const auto known = std::ranges::find(adapters, name, &NetworkAdapter::name);
    if (known != adapters.end()) {
        return &*known;
    }
    const unsigned index = ::if_nametoindex(name.c_str());
    if (index == 0) {
        return nullptr;
    }
    // Flags come from the first entry seen for the adapter; its later entries, labelled ones
    // included, do not change them.
    const unsigned flags = entry.ifa_flags;
    NetworkAdapter& adapter = adapters.emplace_back();
    adapter.index = index;
    adapter.name = std::move(name);
    adapter.up = (flags & IFF_UP) != 0;
    adapter.broadcast = (flags & IFF_BROADCAST) != 0;
    adapter.loopback = (flags & IFF_LOOPBACK) != 0;
    return &adapter;
}

} // namespace

std::vector<NetworkAdapter> networkAdapters() {
    std::vector<NetworkAdapter> adapters;
    ifaddrs* entries = nullptr;
    if (::getifaddrs(&entries) != 0) {
        return adapters;
    }
    // Frees the list on every return below.
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(entries, &::freeifaddrs);

    for (const ifaddrs* entry = entries; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_PACKET && family != AF_INET) {
            continue;
        }
        NetworkAdapter* adapter = adapterOf(adapters, *entry);
        if (adapter == nullptr) {
            continue;
        }
        if (family == AF_PACKET) {
            adapter->mac = macOf(entry->ifa_addr);
        } else {
            adapter->ipv4.push_back({ipv4Of(entry->ifa_addr), ipv4Of(entry->ifa_netmask)});
        }
    }
    return adapters;
}

} // namespace netlark
