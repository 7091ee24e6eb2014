#pragma once

#include "cameras/camera_table.h"
#include "protocol/addresses.h"

#include <optional>

namespace netlark {

/// The index of the listed camera with this MAC address, if one answered.
std::optional<int> findCamera(const CameraTable& table, const MacAddress& mac);

/// The addresses a camera announced, with `changes` put in their place.
struct AddressChanges {
    std::optional<Ipv4Address> ip, gateway, mask, dns;
};
NetworkSettings changedSettings(const CameraRow& camera, const AddressChanges& changes);

} // namespace netlark
