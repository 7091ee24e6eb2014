#pragma once

#include "protocol/addresses.h"

#include <optional>
#include <span>
#include <vector>

namespace netlark {

/// A camera of a batch, as the assignment sees it.
struct AssignedCamera {
    Ipv4Address current{};
    bool checked = true;
};

/// What the assignment must never hand out.
struct AddressesInUse {
    /// The current addresses of every listed camera, the batch's included.
    std::span<const Ipv4Address> cameras;
    /// The addresses of this computer's adapters.
    std::span<const Ipv4Address> computer;
};

/// New addresses for the checked cameras, in their order, counting up from
/// `first` in the subnet of `first` and `mask`. Skipped: an address another
/// listed camera has now (so no two cameras share one, not even between two
/// requests; a camera may keep its own), this computer's addresses, the
/// gateway, and the subnet's network and broadcast addresses. Unchecked
/// cameras get nullopt. nullopt for the whole batch when the subnet runs out
/// of addresses. `mask` must be contiguous.
std::optional<std::vector<std::optional<Ipv4Address>>>
assignAddresses(const Ipv4Address& first, const Ipv4Address& mask, const Ipv4Address& gateway,
                std::span<const AssignedCamera> cameras, const AddressesInUse& inUse);

} // namespace netlark
