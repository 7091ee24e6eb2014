/*
 * Feeds the window one faulty input per case: either a datagram or a receive error passed straight
 * to the link. A good announcement follows each time. The test checks that exactly the expected
 * message, or none, was shown, and that the good camera is still listed, so receiving goes on
 * after every fault. Each case is named by its ReceivedCase name in the parameterized suite.
 */
#include "camera_setup_fixture.h"
#include "cameras/messages.h"

#include <QTest>
#include <cerrno>

namespace netlark::testing {
namespace {

constexpr std::uint32_t CAMERA_KEY = 0x0BADF00D;

std::vector<std::uint8_t> withBadChecksum() {
    LinuxDatagram datagram = encodeLinuxAnnouncement(linuxCamera("LX-0002"), CAMERA_KEY);
    // Inverting every bit of one byte in the serial leaves the datagram's length unchanged. The
    // checksum, however, no longer matches the contents.
    datagram[linux_layout::ANNOUNCE_SERIAL] ^= 0xFF;
    return bytesOf(datagram);
}

/// What arrives: a datagram, or (when it is empty) a receive error.
struct ReceivedCase {
    const char* name;
    std::vector<std::uint8_t> datagram;
    // errorResult and error are used only when datagram is empty. For example, TooShort passes 12
    // and 0 and expects "recvfrom error = 12,0".
    int errorResult;
    int error;
    std::string message; // empty: nothing is shown
};

class ReceivedDatagramTest : public CameraSetupTest,
                             public ::testing::WithParamInterface<ReceivedCase> {
protected:
    void SetUp() override { openDialog(); }
};

TEST_P(ReceivedDatagramTest, IsReportedAndReceivingGoesOn) {
    if (GetParam().datagram.empty()) {
        link.receiveError(GetParam().errorResult, GetParam().error);
    } else {
        receive(GetParam().datagram);
    }
    // Events are handled in arrival order: once this camera is listed, the
    // one before it has been dealt with.
    announce(vxworksCamera("vx-0001"));
    ASSERT_TRUE(waitForRows(1));

    std::vector<std::string> shown;
    for (const QString& text : messages.texts()) {
        shown.push_back(text.toStdString());
    }
    // An empty message means no message at all, not one empty text, so the expected list then has
    // no entries.
    const std::vector<std::string> expected = GetParam().message.empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{GetParam().message};
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Datagrams, ReceivedDatagramTest,
    ::testing::Values(
        // The receiver turns a datagram too short or too long into an error.
        ReceivedCase{"TooShort", {}, 12, 0, "recvfrom error = 12,0"},
        ReceivedCase{
            "TooLong", {}, -1, EMSGSIZE, "recvfrom error = -1," + std::to_string(EMSGSIZE)},
        ReceivedCase{"NeitherFamilysLength", std::vector<std::uint8_t>(60, 0), 0, 0, ""},
        ReceivedCase{"LinuxBadChecksum", withBadChecksum(), 0, 0,
                     std::string(messages::INVALID_CHECKSUM)},
        ReceivedCase{"LinuxUnknownOpcode", bytesOf(encodeLinuxResult(99, CAMERA_KEY)), 0, 0,
                     std::string(messages::INVALID_OP)},
        ReceivedCase{"LinuxAuthenticationFailed",
                     bytesOf(encodeLinuxResult(OP_AUTH_FAIL, CAMERA_KEY)), 0, 0,
                     std::string(messages::INVALID_CREDENTIALS)},
        ReceivedCase{"VxWorksAuthenticationFailed", bytesOf(encodeVxWorksResult(OP_AUTH_FAIL)), 0,
                     0, std::string(messages::INVALID_CREDENTIALS)},
        ReceivedCase{"VxWorksUnknownOpcode", bytesOf(encodeVxWorksResult(99)), 0, 0,
                     std::string(messages::INVALID_OP)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace netlark::testing
