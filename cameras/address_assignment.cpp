/*
 * Gives each checked camera of a batch the next free address, moving one cursor upward through the
 * host range of the subnet of `first`. An address is free when no other listed camera has it and
 * it is neither the gateway nor one of the computer's. Counting how many cameras sit at each
 * address lets a camera keep its own address, while an address shared by two cameras stays
 * blocked.
 */
#include "cameras/address_assignment.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace netlark {

namespace {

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
    // A count per address, not a set: a camera subtracts only itself, so if two cameras share an
    // address, "others" stays 1 for both.
    std::unordered_map<std::uint32_t, int> camerasAt;
    for (const Ipv4Address& address : inUse.cameras) {
        ++camerasAt[addressNumber(address)];
    }
    std::unordered_set<std::uint32_t> never{addressNumber(gateway)};
    for (const Ipv4Address& address : inUse.computer) {
        never.insert(addressNumber(address));
    }

    const HostRange hosts = hostRange(addressNumber(first), addressNumber(mask));
    // 64 bits, so that counting past 255.255.255.255 ends the range.
    std::uint64_t next = std::max(addressNumber(first), hosts.first);
    std::vector<std::optional<Ipv4Address>> assigned;
    for (const AssignedCamera& camera : cameras) {
        if (!camera.checked) {
            assigned.emplace_back();
            continue;
        }
        const auto isFree = [&](std::uint32_t candidate) {
            const auto users = camerasAt.find(candidate);
            const int others = (users == camerasAt.end() ? 0 : users->second) -
                               (candidate == addressNumber(camera.current) ? 1 : 0);
            return others == 0 && !never.contains(candidate);
        };
        // The cursor never moves back, so no address is handed out twice within a batch, and
        // skipped ones are not looked at again.
        while (next <= hosts.last && !isFree(static_cast<std::uint32_t>(next))) {
            ++next;
        }
        if (next > hosts.last) {
            // One checked camera without room fails the whole batch, and no partial list is
            // returned.
            return std::nullopt;
        }
        assigned.emplace_back(addressFromNumber(static_cast<std::uint32_t>(next)));
        ++next;
    }
    return assigned;
}

} // namespace netlark
