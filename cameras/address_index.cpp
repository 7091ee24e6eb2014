#include "cameras/address_index.h"

namespace netlark {

void AddressIndex::add(const Camera& camera) {
    Holders& holders = m_byAddress[addressNumber(camera.settings.ip)];
    if (holders.first == nullptr) {
        holders.first = &camera;
    } else if (holders.firstOtherMac == nullptr && camera.mac != holders.first->mac) {
        holders.firstOtherMac = &camera;
    }
}

void AddressIndex::clear() {
    m_byAddress.clear();
}

const Camera* AddressIndex::otherCameraAt(const Ipv4Address& ip, const MacAddress& mac) const {
    const auto found = m_byAddress.find(addressNumber(ip));
    if (found == m_byAddress.end()) {
        return nullptr;
    }
    const Holders& holders = found->second;
    return holders.first->mac != mac ? holders.first : holders.firstOtherMac;
}

} // namespace netlark
