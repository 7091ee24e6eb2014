/*
 * Reads a list row's address cells back into addresses for the form. The IP cell first has the
 * ":port" a Linux camera may show cut off.
 */
#include "cameras/row_addresses.h"

#include "cameras/address_checks.h"
#include "cameras/address_text.h"

namespace netlark {

namespace {

std::string_view ipWithoutPort(const CameraRow& row) {
    const std::string_view ip = row.text(COLUMN_IP);
    return ip.substr(0, ip.find(':'));
}

} // namespace

RowAddresses rowAddresses(const CameraRow& row) {
    // Each cell is read with the form's lenient reading; a cell it cannot read leaves that field
    // blank.
    return {readDottedAddress(ipWithoutPort(row)), readDottedAddress(row.text(COLUMN_GATEWAY)),
            readDottedAddress(row.text(COLUMN_SUBNET_MASK)),
            readDottedAddress(row.text(COLUMN_DNS))};
}

std::optional<Ipv4Address> rowIp(const CameraRow& row) {
    return parseStrictAddress(ipWithoutPort(row));
}

} // namespace netlark
