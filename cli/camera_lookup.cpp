/*
 * Helpers that match a camera table row by MAC and merge requested address changes over a camera's
 * announced addresses.
 */
#include "cli/camera_lookup.h"

#include "cameras/mac_address_text.h"
#include "cameras/row_addresses.h"

namespace netlark {

// A linear scan that returns the first row whose MAC cell parses to `mac`.
std::optional<int> findCamera(const CameraTable& table, const MacAddress& mac) {
    for (int row = 0; row < table.size(); ++row) {
        if (parseMacAddress(table.cell(row, COLUMN_MAC)) == mac) {
            return row;
        }
    }
    return std::nullopt;
}

NetworkSettings changedSettings(const CameraRow& camera, const AddressChanges& changes) {
    const RowAddresses current = rowAddresses(camera);
    // Each field takes the change, then the announced value, then a default-made address, and is
    // passed in NetworkSettings order: ip, mask, gateway, dns.
    return {changes.ip.value_or(current.ip.value_or(Ipv4Address{})),
            changes.mask.value_or(current.subnetMask.value_or(Ipv4Address{})),
            changes.gateway.value_or(current.gateway.value_or(Ipv4Address{})),
            changes.dns.value_or(current.dns.value_or(Ipv4Address{}))};
}

} // namespace netlark
