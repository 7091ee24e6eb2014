#pragma once

#include "cameras/camera.h"
#include "protocol/addresses.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace netlark {

/// The listed cameras by IP address, so that a camera sharing its address
/// with another is found without a walk of the list, which may hold tens of
/// thousands of rows. A camera is known by its MAC address: rows of one MAC
/// at one address are one camera listed with other values (its mask changed
/// since it was first heard, say), not two cameras.
class AddressIndex {
public:
    /// Notes a listed camera by its IP address; the camera must stay where
    /// it is until it is removed or the index cleared.
    void add(const Camera& camera);
    void remove(const Camera& camera);
    void clear();

    /// The first camera listed at `ip` whose MAC address is not `mac`;
    /// nullptr when there is none.
    const Camera* otherCameraAt(const Ipv4Address& ip, const MacAddress& mac) const;

private:
    /// The cameras listed at each address, in the order they were listed.
    std::unordered_map<std::uint32_t, std::vector<const Camera*>> m_byAddress;
};

} // namespace netlark
