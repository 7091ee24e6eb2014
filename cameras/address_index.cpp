/*
 * Lists the cameras at each address, keyed by its number, in the order they were added. It holds
 * pointers, and remove looks a camera up by its current IP, so a camera has to be removed under
 * the address it was added with.
 */
#include "cameras/address_index.h"

#include <algorithm>

namespace netlark {

void AddressIndex::add(const Camera& camera) {
    m_byAddress[addressNumber(camera.settings.ip)].push_back(&camera);
}

void AddressIndex::remove(const Camera& camera) {
    const auto found = m_byAddress.find(addressNumber(camera.settings.ip));
    if (found == m_byAddress.end()) {
        return;
    }
    // An address left with no cameras is erased, so the map holds only addresses in use.
    std::erase(found->second, &camera);
    if (found->second.empty()) {
        m_byAddress.erase(found);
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
    // The first camera added at this address whose MAC differs is returned.
    const auto other = std::ranges::find_if(
        found->second, [&](const Camera* camera) { return camera->mac != mac; });
    return other != found->second.end() ? *other : nullptr;
}

} // namespace netlark
