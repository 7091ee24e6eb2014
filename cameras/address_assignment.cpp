#include "cameras/address_assignment.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace netlark {

namespace {

std::uint32_t toNumber(const Ipv4Address& address) {
    return std::uint32_t{address[0]} << 24 | std::uint32_t{address[1]} << 16 |
           std::uint32_t{address[2]} << 8 | std::uint32_t{address[3]};
}

Ipv4Address toAddress(std::uint32_t number) {
    return {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
            static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
}

/// The host addresses of a subnet, first and last. A /31 has no network or
/// broadcast address, and a /32 is its one address.
struct HostRange {
    std::uint32_t first;
    std::uint32_t last;
};

HostRange hostRange(std::uint32_t address, std::uint32_t mask) {
    const std::uint32_t network = address & mask;
    const std::uint32_t broadcast = network | ~mask;
    if (broadcast - network < 2) {
        return {network, broadcast};
    }
    return {network + 1, broadcast - 1};
}

} // namespace

std::optional<std::vector<std::optional<Ipv4Address>>>
assignAddresses(const Ipv4Address& first, const Ipv4Address& mask, const Ipv4Address& gateway,
                std::span<const AssignedCamera> cameras, const AddressesInUse& inUse) {
    std::unordered_map<std::uint32_t, int> camerasAt;
    for (const Ipv4Address& address : inUse.cameras) {
        ++camerasAt[toNumber(address)];
    }
    std::unordered_set<std::uint32_t> never{toNumber(gateway)};
    for (const Ipv4Address& address : inUse.computer) {
        never.insert(toNumber(address));
    }

    const HostRange hosts = hostRange(toNumber(first), toNumber(mask));
    // 64 bits, so that counting past 255.255.255.255 ends the range.
    std::uint64_t next = std::max(toNumber(first), hosts.first);
    std::vector<std::optional<Ipv4Address>> assigned;
    for (const AssignedCamera& camera : cameras) {
        if (!camera.checked) {
            assigned.emplace_back();
            continue;
        }
        const auto isFree = [&](std::uint32_t candidate) {
            const auto users = camerasAt.find(candidate);
            const int others = (users == camerasAt.end() ? 0 : users->second) -
                               (candidate == toNumber(camera.current) ? 1 : 0);
            return others == 0 && !never.contains(candidate);
        };
        while (next <= hosts.last && !isFree(static_cast<std::uint32_t>(next))) {
            ++next;
        }
        if (next > hosts.last) {
            return std::nullopt;
        }
        assigned.emplace_back(toAddress(static_cast<std::uint32_t>(next)));
        ++next;
    }
    return assigned;
}

} // namespace netlark
