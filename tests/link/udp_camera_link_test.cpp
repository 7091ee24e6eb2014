#include "fake_request_sender.h"
#include "link/udp_camera_link.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "tests/transport/udp_test_socket.h"
#include "transport/receiver.h"

#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

constexpr MacAddress HOST_MAC{0x02, 0x4E, 0x4C, 0x00, 0x00, 0x01};
/// Two adapters a laptop may send on at once.
constexpr MacAddress WIFI_MAC{0x02, 0x57, 0x49, 0x46, 0x49, 0x01};
constexpr MacAddress ETHERNET_MAC{0x02, 0x45, 0x54, 0x48, 0x00, 0x02};

template <typename Bytes> std::vector<std::uint8_t> bytesOf(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

/// A Linux camera at 10.0.0.5 with web port 81, carrying 10.0.0.31:8554.
Camera linuxCamera() {
    return {.family = CameraFamily::Linux,
            .serial = FieldText<SERIAL_WIDTH>::from("LX-0002"),
            .mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E},
            .settings = {{10, 0, 0, 5}, {255, 255, 255, 0}, {10, 0, 0, 1}, {8, 8, 4, 4}},
            .webPort = 81,
            .carriedAddress = {10, 0, 0, 31},
            .carriedPort = 8554};
}

/// The addresses every change of these tests gives.
constexpr NetworkSettings NEW_SETTINGS{
    {10, 0, 0, 77}, {255, 255, 255, 0}, {10, 0, 0, 1}, {1, 1, 1, 1}};

/// The change's fields as they must go out: the camera's MAC and carried
/// values back to it, the new addresses and the credentials.
ChangeRequestFields fieldsOf(const ChangeOrder& order) {
    return {.adminId = order.adminId,
            .adminPassword = order.adminPassword,
            .targetMac = order.camera.mac,
            .settings = order.settings,
            .carriedAddress = order.camera.carriedAddress,
            .carriedPort = order.camera.carriedPort};
}

/// The link over a fake sender and a real receiver on port 1168.
class UdpCameraLinkTest : public ::testing::Test {
protected:
    /// The first event received within a few seconds; nullopt when none.
    std::optional<ReceiveEvent> firstEvent() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const ReceiveEvent* event = link.nextEvent()) {
                return *event;
            }
            std::this_thread::sleep_for(5ms);
        }
        return std::nullopt;
    }

    FakeRequestSender sender;
    Receiver receiver;
    UdpCameraLink link{sender, receiver, [] { return HOST_MAC; },
                       [] { return std::vector<SubnetAddress>{}; }};
};

TEST_F(UdpCameraLinkTest, SendsLinuxThenVxWorksDiscoveryBuiltForTheHostAdapter) {
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);

    EXPECT_TRUE(link.sendDiscovery());

    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].bytes, bytesOf(buildLinuxDiscovery(HOST_MAC)));
    EXPECT_EQ(sender.sent[1].bytes, bytesOf(buildVxWorksDiscovery()));
    for (const FakeRequestSender::Datagram& datagram : sender.sent) {
        EXPECT_EQ(datagram.builtFor, HOST_MAC) << "the stand-in where no adapter is found";
    }
}

// Cameras behind either adapter must be found, and a Linux camera learns
// from the request the MAC of the adapter that reaches it.
TEST_F(UdpCameraLinkTest, EachAdapterGetsBothDiscoveryRequestsTheLinuxOneWithItsOwnMac) {
    sender.adapterMacs = {WIFI_MAC, ETHERNET_MAC};
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);

    EXPECT_TRUE(link.sendDiscovery());

    ASSERT_EQ(sender.sent.size(), 4u);
    EXPECT_EQ(sender.sent[0].bytes, bytesOf(buildLinuxDiscovery(WIFI_MAC)));
    EXPECT_EQ(sender.sent[1].bytes, bytesOf(buildLinuxDiscovery(ETHERNET_MAC)));
    EXPECT_EQ(sender.sent[2].bytes, bytesOf(buildVxWorksDiscovery()));
    EXPECT_EQ(sender.sent[3].bytes, bytesOf(buildVxWorksDiscovery()));
}

struct DiscoveryFailure {
    const char* name;
    int failSendNumber;
    std::size_t requestsSent;
};

class DiscoveryFailureTest : public UdpCameraLinkTest,
                             public ::testing::WithParamInterface<DiscoveryFailure> {};

TEST_P(DiscoveryFailureTest, FailsAndTriesNoFurtherSend) {
    sender.failSendNumber = GetParam().failSendNumber;
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);

    EXPECT_FALSE(link.sendDiscovery());

    EXPECT_EQ(sender.sent.size(), GetParam().requestsSent);
    EXPECT_EQ(sender.sendAttempts, GetParam().failSendNumber);
}

INSTANTIATE_TEST_SUITE_P(Sends, DiscoveryFailureTest,
                         ::testing::Values(DiscoveryFailure{"LinuxRequestFails", 1, 0},
                                           DiscoveryFailure{"VxWorksRequestFails", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The credentials go out only where the camera was heard, and the request
// carries the MAC of the adapter it leaves through.
TEST_F(UdpCameraLinkTest, AChangeLeavesThroughTheAdapterItsCameraWasHeardOn) {
    constexpr AdapterIndex HEARD_ON = 3;
    const ChangeOrder order{linuxCamera(), NEW_SETTINGS, "admin", "secret", HEARD_ON};
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);

    EXPECT_TRUE(link.sendChange(order));

    const MacAddress adapterMac = FakeRequestSender::adapterMac(HEARD_ON);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].adapter, HEARD_ON);
    EXPECT_EQ(sender.sent[0].bytes, bytesOf(buildLinuxChange(fieldsOf(order), adapterMac)));
}

TEST_F(UdpCameraLinkTest, ALinuxChangeThroughEveryAdapterIsBuiltForEach) {
    sender.adapterMacs = {WIFI_MAC, ETHERNET_MAC};
    const ChangeOrder order{linuxCamera(), NEW_SETTINGS, "admin", "secret", 0};
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);

    EXPECT_TRUE(link.sendChange(order));

    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].bytes, bytesOf(buildLinuxChange(fieldsOf(order), WIFI_MAC)));
    EXPECT_EQ(sender.sent[1].bytes, bytesOf(buildLinuxChange(fieldsOf(order), ETHERNET_MAC)));
}

TEST_F(UdpCameraLinkTest, AVxWorksChangeCarriesATenCharacterPassword) {
    Camera camera = linuxCamera();
    camera.family = CameraFamily::VxWorks;
    camera.webPort = USUAL_WEB_PORT;
    camera.carriedPort = 0;
    const ChangeOrder order{camera, NEW_SETTINGS, "root", "0123456789", 3};
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);

    EXPECT_TRUE(link.sendChange(order));

    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].bytes, bytesOf(buildVxWorksChange(fieldsOf(order))));
}

TEST_F(UdpCameraLinkTest, AChangeThatCannotLeaveFails) {
    sender.failSendNumber = 1;
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);
    EXPECT_FALSE(link.sendChange({linuxCamera(), NEW_SETTINGS, "admin", "secret", 3}));
}

TEST_F(UdpCameraLinkTest, OpeningReportsTheStepThatFailed) {
    sender.failBroadcast = true;
    EXPECT_EQ(link.open(), Session::LinkOpening::BroadcastFailed);
    sender.failOpen = true;
    EXPECT_EQ(link.open(), Session::LinkOpening::SendSocketFailed);
}

// A camera may answer before the first request's send has even returned:
// the reply port is bound when the link opens, so that answer waits for
// receiving to start.
TEST_F(UdpCameraLinkTest, KeepsWhatArrivesBetweenOpeningAndReceiving) {
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);
    const std::vector<std::uint8_t> answer = patternedBytes(MIN_DATAGRAM_SIZE, 7);
    UdpTestSocket camera;
    camera.sendTo(REPLY_PORT, answer);

    link.startReceiving([] {});

    const std::optional<ReceiveEvent> event = firstEvent();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, ReceiveEvent::Kind::Datagram);
    EXPECT_EQ(bytesOf(event->bytes()), answer);
}

// Another program holds the reply port: the link still opens, so requests go
// out, and the first event says why nothing will be received.
TEST_F(UdpCameraLinkTest, APortTakenIsTheFirstEventOnceReceivingStarts) {
    const UdpTestSocket other = UdpTestSocket::boundTo(REPLY_PORT);
    ASSERT_EQ(link.open(), Session::LinkOpening::Opened);

    link.startReceiving([] {});

    const std::optional<ReceiveEvent> event = firstEvent();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, ReceiveEvent::Kind::BindFailed);
    EXPECT_EQ(event->error, EADDRINUSE);
}

} // namespace
} // namespace netlark::testing
