#pragma once

#include "cameras/camera_table.h"
#include "protocol/addresses.h"

#include <span>
#include <string>

namespace netlark {

/// Whether `ip` lies in the subnet of one of `localNetworks`, the addresses
/// this computer has. A camera outside all of them cannot be reached until
/// it is given an address on one: the commonest reason an installer cannot
/// open a camera that the scan found.
bool onLocalNetwork(const Ipv4Address& ip, std::span<const SubnetAddress> localNetworks);

/// What the list points out about a camera.
struct CameraProblems {
    /// Its IP address is on none of this computer's networks.
    bool offLocalNetworks = false;
    /// Another listed camera with the same IP address; nullptr when none.
    const Camera* sameAddressAs = nullptr;

    bool any() const { return offLocalNetworks || sameAddressAs != nullptr; }
};

/// The problems of the camera at `row`, which must exist. Cheap enough for
/// every paint of the row: a hash lookup and a walk of `localNetworks`.
CameraProblems cameraProblems(const CameraTable& table, int row,
                              std::span<const SubnetAddress> localNetworks);

/// The problems as one sentence about `camera`: "SERIAL is not on a network
/// of this computer", "SERIAL has the same IP address as OTHER", or "SERIAL
/// is not on a network of this computer and has the same IP address as
/// OTHER"; empty when there are none. Serials are their bytes as received.
std::string problemText(const Camera& camera, const CameraProblems& problems);

} // namespace netlark
