#pragma once

#include "protocol/addresses.h"
#include "transport/request_sender.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace netlark::testing {

/// Records every request instead of sending it, built for each adapter it
/// pretends to have, and fails the steps a test asks it to.
class FakeRequestSender final : public RequestSender {
public:
    /// One copy of a request, as built for one adapter.
    struct Datagram {
        MacAddress builtFor{};
        std::vector<std::uint8_t> bytes;
        /// The one adapter it was sent through; 0 when sent on every adapter.
        unsigned adapter = 0;
    };

    bool failOpen = false;
    bool failBroadcast = false;
    /// The MACs of the adapters every request goes out on, in order. None:
    /// each request goes out once, built for the fallback MAC, as a real
    /// sender does where it finds no adapter.
    std::vector<MacAddress> adapterMacs;
    /// The request with this number (1 for the first) fails and records nothing.
    std::optional<int> failSendNumber;

    /// Every copy sent, request after request, adapter after adapter.
    std::vector<Datagram> sent;
    int sendAttempts = 0;

    bool open() override;
    bool enableBroadcast() override;
    bool sendOnEveryInterface(const RequestBuilder& buildFor,
                              const MacAddress& fallbackMac) override;
    /// A camera heard on loopback or on an unknown adapter (0) is reached on
    /// every adapter, as the real sender does; any other adapter is taken to
    /// exist, with the MAC adapterMac() gives it.
    bool sendThroughAdapter(AdapterIndex arrivalAdapter, const RequestBuilder& buildFor,
                            const MacAddress& fallbackMac) override;

    static MacAddress adapterMac(unsigned adapterIndex);

private:
    /// Counts the attempt; false when it is the one to fail.
    bool attempt();
};

} // namespace netlark::testing
