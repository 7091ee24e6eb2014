/*
 * Both lookups ask the table for another camera at an address, passing the camera's MAC so that
 * the camera itself never counts.
 */
#include "cameras/address_conflicts.h"

namespace netlark {

const Camera* sameAddressAs(const CameraTable& table, int row) {
    const Camera& camera = table.camera(row);
    return table.otherCameraAt(camera.settings.ip, camera.mac);
}

const Camera* addressTakenBy(const CameraTable& table, const Camera& camera,
                             const Ipv4Address& ip) {
    // Keeping the present address is answered before any lookup.
    if (camera.settings.ip == ip) {
        return nullptr;
    }
    return table.otherCameraAt(ip, camera.mac);
}

} // namespace netlark
