// Runs under tests/lab/two-segments: two adapters on two segments, each
// segment in a namespace of its own, and no default route, where a plain
// broadcast reaches no camera at all.

#include "lab_environment.h"
#include "stamped_request.h"
#include "transport/broadcast_interfaces.h"
#include "transport/network_adapters.h"
#include "transport/ports.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"
#include "udp_test_socket.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <net/if.h>
#include <optional>
#include <ostream>
#include <string>

namespace netlark {

void PrintTo(const BroadcastInterface& adapter, std::ostream* out) {
    *out << adapter.name << " (index " << adapter.index << ", MAC " << std::hex;
    for (const auto byte : adapter.mac) {
        *out << static_cast<int>(byte) << ' ';
    }
    *out << std::dec << ')';
}

namespace {

using namespace std::chrono_literals;
using testing::boundInNamespace;
using testing::labValue;
using testing::parseMac;
using testing::StampedRequest;
using testing::UdpTestSocket;

constexpr auto ARRIVES = 5s;
constexpr auto STAYS_AWAY = 200ms;

void ip(const std::string& arguments) {
    EXPECT_EQ(std::system(("ip " + arguments).c_str()), 0) << "ip " << arguments;
}

// One segment as the sending host sees it, with a camera's socket on the
// discovery port inside it.
struct Segment {
    explicit Segment(const std::string& letter)
        : adapter(labValue("NETLARK_SEGMENT_" + letter + "_IFACE")),
          mac(parseMac(labValue("NETLARK_SEGMENT_" + letter + "_MAC"))),
          camera(
              boundInNamespace(labValue("NETLARK_SEGMENT_" + letter + "_NETNS"), DISCOVERY_PORT)) {}

    unsigned index() const { return ::if_nametoindex(adapter.c_str()); }

    std::string adapter;
    MacAddress mac;
    UdpTestSocket camera;
};

class TwoSegmentsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_sender.open()); }
    void TearDown() override {
        ip("link set dev " + m_a.adapter + " up");
        ip("link set dev " + m_b.adapter + " up");
    }

    Segment m_a{"A"};
    Segment m_b{"B"};
    UdpRequestSender m_sender;
    StampedRequest m_request{124};
    const MacAddress m_fallbackMac{0x02, 0xFA, 0x11, 0xBA, 0xC4, 0x00};
};

TEST_F(TwoSegmentsTest, ListsEachAdapterOnceWithItsMac) {
    // More addresses on one adapter, one of them under a label ("seg-a:1"),
    // must not list it twice or under another name.
    ip("address add 10.1.1.1/24 dev " + m_a.adapter + " label " + m_a.adapter + ":1");
    ip("address add 10.1.2.1/24 dev " + m_a.adapter);

    EXPECT_THAT(
        broadcastInterfaces(),
        ::testing::ElementsAre(
            BroadcastInterface{::if_nametoindex(m_a.adapter.c_str()), m_a.adapter, m_a.mac},
            BroadcastInterface{::if_nametoindex(m_b.adapter.c_str()), m_b.adapter, m_b.mac}));

    ip("address del 10.1.1.1/24 dev " + m_a.adapter);
    ip("address del 10.1.2.1/24 dev " + m_a.adapter);
}

// Loopback is up but is no network a camera can be on; a down adapter keeps
// its addresses, but no camera is reached through it.
TEST_F(TwoSegmentsTest, TheLocalNetworksAreTheAddressesOfTheAdaptersThatAreUp) {
    const SubnetAddress a{{10, 1, 0, 1}, {255, 255, 255, 0}};
    const SubnetAddress b{{10, 2, 0, 1}, {255, 255, 255, 0}};
    ip("address add 10.1.8.1/16 dev " + m_a.adapter);
    EXPECT_THAT(localNetworks(), ::testing::UnorderedElementsAre(
                                     a, b, SubnetAddress{{10, 1, 8, 1}, {255, 255, 0, 0}}));
    ip("address del 10.1.8.1/16 dev " + m_a.adapter);

    ip("link set dev " + m_b.adapter + " down");
    EXPECT_THAT(localNetworks(), ::testing::ElementsAre(a));
}

TEST_F(TwoSegmentsTest, RequestReachesEverySegmentBuiltForItsAdapter) {
    ASSERT_TRUE(m_sender.enableBroadcast());

    EXPECT_TRUE(m_sender.sendOnEveryInterface(m_request.builder(), m_fallbackMac));

    for (Segment* segment : {&m_a, &m_b}) {
        EXPECT_EQ(segment->camera.receive(ARRIVES), m_request.builtFor(segment->mac))
            << segment->adapter;
        EXPECT_EQ(segment->camera.receive(STAYS_AWAY), std::nullopt) << "second copy";
    }
}

TEST_F(TwoSegmentsTest, AnAdapterThatIsDownIsLeftOut) {
    ASSERT_TRUE(m_sender.enableBroadcast());
    ip("link set dev " + m_b.adapter + " down");
    // A down adapter keeps its addresses, so the listing must check its state.
    EXPECT_THAT(broadcastInterfaces(),
                ::testing::ElementsAre(::testing::Field(&BroadcastInterface::name, m_a.adapter)));

    EXPECT_TRUE(m_sender.sendOnEveryInterface(m_request.builder(), m_fallbackMac));

    EXPECT_EQ(m_a.camera.receive(ARRIVES), m_request.builtFor(m_a.mac));
    EXPECT_EQ(m_b.camera.receive(STAYS_AWAY), std::nullopt);
}

TEST_F(TwoSegmentsTest, AnAdapterLostDuringTheSendIsNoFailure) {
    ASSERT_TRUE(m_sender.enableBroadcast());
    // The first adapter goes down after the interfaces were listed, while its
    // copy is being built, so the send through it fails.
    const RequestBuilder stamp = m_request.builder();
    std::optional<MacAddress> lost;
    const RequestBuilder build = [&](const MacAddress& senderMac) {
        if (!lost) {
            lost = senderMac;
            ip("link set dev " + (senderMac == m_a.mac ? m_a.adapter : m_b.adapter) + " down");
        }
        return stamp(senderMac);
    };

    EXPECT_TRUE(m_sender.sendOnEveryInterface(build, m_fallbackMac));

    ASSERT_TRUE(lost);
    Segment& down = *lost == m_a.mac ? m_a : m_b;
    Segment& up = *lost == m_a.mac ? m_b : m_a;
    EXPECT_EQ(up.camera.receive(ARRIVES), m_request.builtFor(up.mac));
    EXPECT_EQ(down.camera.receive(STAYS_AWAY), std::nullopt);
}

TEST_F(TwoSegmentsTest, FailsWhenNoCopyLeaves) {
    // Without broadcasting enabled every interface refuses the datagram.
    EXPECT_FALSE(m_sender.sendOnEveryInterface(m_request.builder(), m_fallbackMac));

    EXPECT_EQ(m_a.camera.receive(STAYS_AWAY), std::nullopt);
    EXPECT_EQ(m_b.camera.receive(STAYS_AWAY), std::nullopt);
}

// The ID and password a change carries must reach the camera's own network
// and no other.
TEST_F(TwoSegmentsTest, ARequestForOneCameraLeavesThroughItsAdapterAlone) {
    ASSERT_TRUE(m_sender.enableBroadcast());

    EXPECT_TRUE(m_sender.sendThroughAdapter(m_b.index(), m_request.builder(), m_fallbackMac));

    EXPECT_EQ(m_b.camera.receive(ARRIVES), m_request.builtFor(m_b.mac));
    EXPECT_EQ(m_b.camera.receive(STAYS_AWAY), std::nullopt) << "second copy";
    EXPECT_EQ(m_a.camera.receive(STAYS_AWAY), std::nullopt);
}

// Loopback says nothing about where the camera is: every adapter is asked.
TEST_F(TwoSegmentsTest, ACameraHeardOnLoopbackOrAnUnknownAdapterIsReachedOnEveryAdapter) {
    ASSERT_TRUE(m_sender.enableBroadcast());
    for (const unsigned heardOn : {0u, ::if_nametoindex("lo")}) {
        EXPECT_TRUE(m_sender.sendThroughAdapter(heardOn, m_request.builder(), m_fallbackMac));

        for (Segment* segment : {&m_a, &m_b}) {
            EXPECT_EQ(segment->camera.receive(ARRIVES), m_request.builtFor(segment->mac))
                << segment->adapter << ", camera heard on adapter " << heardOn;
        }
    }
}

TEST_F(TwoSegmentsTest, ARequestThroughAnAdapterThatIsDownOrGoneFailsAndGoesNowhereElse) {
    ASSERT_TRUE(m_sender.enableBroadcast());
    const unsigned b = m_b.index();
    ip("link set dev " + m_b.adapter + " down");

    EXPECT_FALSE(m_sender.sendThroughAdapter(b, m_request.builder(), m_fallbackMac));
    EXPECT_FALSE(m_sender.sendThroughAdapter(b + 1000, m_request.builder(), m_fallbackMac));

    EXPECT_EQ(m_a.camera.receive(STAYS_AWAY), std::nullopt);
    EXPECT_EQ(m_b.camera.receive(STAYS_AWAY), std::nullopt);
}

TEST_F(TwoSegmentsTest, EachReplyNamesTheAdapterItArrivedOn) {
    // Declared before the receiver, so they outlive its thread.
    std::mutex mutex;
    std::condition_variable woken;
    Receiver receiver;
    receiver.start([&] {
        const std::scoped_lock lock(mutex);
        woken.notify_all();
    });
    const std::vector<std::uint8_t> reply = testing::patternedBytes(40, 7);

    for (Segment* segment : {&m_b, &m_a}) {
        segment->camera.broadcastTo(REPLY_PORT, reply);
        std::unique_lock lock(mutex);
        ASSERT_TRUE(woken.wait_for(lock, ARRIVES, [&] { return receiver.front() != nullptr; }))
            << "no reply from " << segment->adapter;
        EXPECT_EQ(receiver.front()->arrivalAdapter, segment->index()) << segment->adapter;
        receiver.pop();
    }
}

} // namespace
} // namespace netlark
