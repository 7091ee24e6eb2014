#include "cameras/address_conflicts.h"

#include "cameras/row_addresses.h"

namespace netlark {

const CameraRow* sameAddressAs(const CameraTable& table, int row) {
    const CameraRow& camera = table.row(row);
    const std::optional<Ipv4Address> ip = rowIp(camera);
    return ip ? table.otherCameraAt(*ip, camera.text(COLUMN_MAC)) : nullptr;
}

const CameraRow* addressTakenBy(const CameraTable& table, const CameraRow& selected,
                                const Ipv4Address& ip) {
    if (rowIp(selected) == ip) {
        return nullptr;
    }
    return table.otherCameraAt(ip, selected.text(COLUMN_MAC));
}

} // namespace netlark
