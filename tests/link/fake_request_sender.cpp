/*
 * Stands in for the real sender in link tests: each send call counts as one attempt through
 * attempt(), and the copies it builds are appended to sent instead of going out. The failures come
 * from the public flags a test sets before it calls. A copy sent on every adapter keeps adapter 0,
 * while one sent through a single adapter records that adapter's index.
 */
#include "fake_request_sender.h"

#include <net/if.h>
#include <span>

namespace netlark::testing {

bool FakeRequestSender::open() {
    return !failOpen;
}

bool FakeRequestSender::enableBroadcast() {
    return !failBroadcast;
}

bool FakeRequestSender::attempt() {
    ++sendAttempts;
    // When failSendNumber is unset, the empty optional never equals the count, so nothing fails.
    // Set to 2, the first call passes, the second fails, and sendAttempts still rises to 2.
    return failSendNumber != sendAttempts;
}

bool FakeRequestSender::sendOnEveryInterface(const RequestBuilder& buildFor,
                                             const MacAddress& fallbackMac) {
    if (!attempt()) {
        return false;
    }
    const std::vector<MacAddress> macs =
        adapterMacs.empty() ? std::vector<MacAddress>{fallbackMac} : adapterMacs;
    for (const MacAddress& mac : macs) {
        const std::span<const std::uint8_t> bytes = buildFor(mac);
        // The bytes are copied into a vector of the record, so the record does not depend on the
        // span's storage.
        sent.push_back({mac, {bytes.begin(), bytes.end()}});
    }
    return true;
}

bool FakeRequestSender::sendThroughAdapter(AdapterIndex arrivalAdapter,
                                           const RequestBuilder& buildFor,
                                           const MacAddress& fallbackMac) {
    // Loopback and 0 are handed over before attempt() runs here, so such a call is counted once,
    // not twice.
    if (arrivalAdapter == 0 || arrivalAdapter == ::if_nametoindex("lo")) {
        return sendOnEveryInterface(buildFor, fallbackMac);
    }
    if (!attempt()) {
        return false;
    }
    const MacAddress mac = adapterMac(arrivalAdapter);
    const std::span<const std::uint8_t> bytes = buildFor(mac);
    sent.push_back({mac, {bytes.begin(), bytes.end()}, arrivalAdapter});
    return true;
}

MacAddress FakeRequestSender::adapterMac(unsigned adapterIndex) {
    return {0x02, 0x41, 0x44, 0x00, 0x00, static_cast<std::uint8_t>(adapterIndex)};
}

} // namespace netlark::testing
