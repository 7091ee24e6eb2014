#pragma once

#include "cameras/camera_row.h"
#include "protocol/addresses.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace netlark {

/// The listed cameras by IP address, so that a camera sharing its address
/// with another is found without a walk of the list, which may hold tens of
/// thousands of rows. A camera is known by its MAC address: rows of one MAC
/// at one address are one camera listed with other texts (its mask changed
/// since it was first heard, say), not two cameras.
class AddressIndex {
public:
    /// Notes a listed row by the address of its IP cell (a row without one
    /// is not noted); the row must stay where it is until clear().
    void add(const CameraRow& row);
    void clear();

    /// The first camera listed at `ip` whose MAC address text is not `mac`;
    /// nullptr when there is none.
    const CameraRow* otherCameraAt(const Ipv4Address& ip, std::string_view mac) const;

private:
    /// The first row listed at an address, and the first one there with
    /// another MAC than that one: enough to name, for any MAC, another
    /// camera at the address.
    struct Holders {
        const CameraRow* first = nullptr;
        const CameraRow* firstOtherMac = nullptr;
    };

    std::unordered_map<std::uint32_t, Holders> m_byAddress;
};

} // namespace netlark
