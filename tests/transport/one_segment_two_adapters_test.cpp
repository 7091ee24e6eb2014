// Runs under tests/lab/one-segment-two-adapters: the host reaches one segment
// through two adapters, as a laptop on Wi-Fi and Ethernet in one office does.

#include "lab_environment.h"
#include "stamped_request.h"
#include "transport/ports.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"
#include "udp_test_socket.h"

#include <chrono>
#include <condition_variable>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <net/if.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

using namespace std::chrono_literals;
using testing::boundInNamespace;
using ::testing::ElementsAreArray;
using testing::labValue;
using testing::parseMac;
using testing::StampedRequest;
using testing::UdpTestSocket;
using ::testing::UnorderedElementsAre;

constexpr auto ARRIVES = 5s;
constexpr auto STAYS_AWAY = 200ms;
// Both adapters have a MAC, so no request may carry this one.
constexpr MacAddress FALLBACK_MAC{0x02, 0xFA, 0x11, 0xBA, 0xC4, 0x00};

struct Adapter {
    explicit Adapter(const std::string& letter)
        : index(::if_nametoindex(labValue("NETLARK_SEGMENT_" + letter + "_IFACE").c_str())),
          mac(parseMac(labValue("NETLARK_SEGMENT_" + letter + "_MAC"))) {}

    unsigned index;
    MacAddress mac;
};

TEST(OneSegmentTwoAdaptersTest, RequestsAndAnswersTravelOncePerAdapter) {
    const Adapter a("A");
    const Adapter b("B");
    UdpTestSocket camera = boundInNamespace(labValue("NETLARK_SEGMENT_NETNS"), DISCOVERY_PORT);
    UdpRequestSender sender;
    ASSERT_TRUE(sender.open());
    ASSERT_TRUE(sender.enableBroadcast());
    StampedRequest request(124);

    ASSERT_TRUE(sender.sendOnEveryInterface(request.builder(), FALLBACK_MAC));
    // Both copies waited for, then a pause long enough to show a third.
    std::vector<std::vector<std::uint8_t>> requests;
    while (auto copy = camera.receive(requests.size() < 2 ? ARRIVES : STAYS_AWAY)) {
        requests.push_back(std::move(*copy));
    }
    EXPECT_THAT(requests, UnorderedElementsAre(request.builtFor(a.mac), request.builtFor(b.mac)));

    // Declared first, so they outlive the receiver thread that wakes through them.
    std::mutex mutex;
    std::condition_variable woken;
    Receiver receiver(ReceiverOptions{.ringCapacity = 4});
    receiver.start([&] {
        const std::scoped_lock lock(mutex);
        woken.notify_all();
    });
    const std::vector<std::uint8_t> answer = testing::patternedBytes(124, 0x10);
    camera.broadcastTo(REPLY_PORT, answer);

    std::vector<unsigned> answeredThrough;
    std::unique_lock lock(mutex);
    while (woken.wait_for(lock, answeredThrough.size() < 2 ? ARRIVES : STAYS_AWAY,
                          [&] { return receiver.front() != nullptr; })) {
        const ReceiveEvent& event = *receiver.front();
        EXPECT_EQ(event.kind, ReceiveEvent::Kind::Datagram);
        EXPECT_THAT(event.bytes(), ElementsAreArray(answer));
        answeredThrough.push_back(event.arrivalAdapter);
        receiver.pop();
    }
    EXPECT_THAT(answeredThrough, UnorderedElementsAre(a.index, b.index));
}

} // namespace
} // namespace netlark
