#include "cameras/address_index.h"

#include "cameras/row_addresses.h"

namespace netlark {

namespace {

std::uint32_t key(const Ipv4Address& address) {
    return std::uint32_t{address[0]} << 24 | std::uint32_t{address[1]} << 16 |
           std::uint32_t{address[2]} << 8 | std::uint32_t{address[3]};
}

std::string_view macOf(const CameraRow* row) {
    return row->text(COLUMN_MAC);
}

} // namespace

void AddressIndex::add(const CameraRow& row) {
    const std::optional<Ipv4Address> ip = rowIp(row);
    if (!ip) {
        return;
    }
    Holders& holders = m_byAddress[key(*ip)];
    if (holders.first == nullptr) {
        holders.first = &row;
    } else if (holders.firstOtherMac == nullptr && macOf(&row) != macOf(holders.first)) {
        holders.firstOtherMac = &row;
    }
}

void AddressIndex::clear() {
    m_byAddress.clear();
}

const CameraRow* AddressIndex::otherCameraAt(const Ipv4Address& ip, std::string_view mac) const {
    const auto found = m_byAddress.find(key(ip));
    if (found == m_byAddress.end()) {
        return nullptr;
    }
    const Holders& holders = found->second;
    return macOf(holders.first) != mac ? holders.first : holders.firstOtherMac;
}

} // namespace netlark
