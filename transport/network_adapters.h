#pragma once

#include "protocol/addresses.h"

#include <string>
#include <vector>

namespace netlark {

/// One IPv4 address of an adapter, with the mask of its subnet.
using AdapterAddress = SubnetAddress;

/// A network adapter of this computer as the system lists it now.
struct NetworkAdapter {
    unsigned index = 0;
    std::string name;
    /// All zero when the adapter has no 6-byte hardware address.
    MacAddress mac{};
    bool up = false;
    bool broadcast = false;
    bool loopback = false;
    std::vector<AdapterAddress> ipv4;

    /// A limited broadcast can leave through it: up, broadcast-capable, not
    /// loopback, with an IPv4 address.
    bool canBroadcastIpv4() const { return up && broadcast && !loopback && !ipv4.empty(); }

    bool operator==(const NetworkAdapter&) const = default;
};

/// Every adapter, once each, in the order the system first lists it. Read
/// afresh at every call, since adapters come and go.
std::vector<NetworkAdapter> networkAdapters();

/// The networks this computer is on now: every IPv4 address, with its mask,
/// of the adapters that are up and not loopback.
std::vector<SubnetAddress> localNetworks();

} // namespace netlark
