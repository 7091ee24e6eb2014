#pragma once

#include "cameras/camera_table.h"
#include "protocol/addresses.h"

namespace netlark {

// Two cameras with one IP address reach neither reliably. A camera is known
// by its MAC address (see AddressIndex), so a camera listed twice with other
// values is no conflict with itself.

/// Another listed camera with the IP address of the camera at `row`, the
/// first one listed; nullptr when none. The row must exist.
const Camera* sameAddressAs(const CameraTable& table, int row);

/// The listed camera that already has `ip`, which `camera` is about to be
/// given; nullptr when none. The camera's own present address is never
/// taken: sending it back unchanged is how its other settings change.
const Camera* addressTakenBy(const CameraTable& table, const Camera& camera, const Ipv4Address& ip);

} // namespace netlark
