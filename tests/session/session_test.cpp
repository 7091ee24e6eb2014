// Whole runs of the session as the window drives it, on a manual clock.

#include "cameras/messages.h"
#include "session_harness.h"
#include "tests/cameras/sample_cameras.h"

#include <gtest/gtest.h>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;
using Opening = Session::LinkOpening;

// Both samples come from shared fixtures; LX-0001 sorts above VX-0001, which is why LINUX ends up
// in row 0 whenever both are listed.
const Camera LINUX = cameraOf(samples::linuxAnnouncement());     // LX-0001 at 10.0.0.5
const Camera VXWORKS = cameraOf(samples::vxworksAnnouncement()); // VX-0001 at 172.16.3.4

// Changing the last MAC byte keeps the copy a separate camera from LINUX, so two cameras can be
// given the same IP, as TWIN is in the status test.
Camera named(const char* serial, std::uint8_t macTag, const Ipv4Address& ip) {
    Camera camera = LINUX;
    camera.serial = decltype(camera.serial)::from(serial);
    camera.mac[5] = macTag;
    camera.settings.ip = ip;
    return camera;
}

// Held as std::string so that std::vector{SENDTO_ERROR} deduces a vector<string>, comparable with
// the harness's messages.
const std::string SENDTO_ERROR(messages::SENDTO_ERROR);
const std::string CHANGE_SUCCEEDED(messages::CHANGE_SUCCEEDED);

// Marks every address field as holding all IPV4_OCTET_COUNT octets, so the form reads as fully
// typed. The default id and password come back unchanged in the ChangeOrder that
// AChangeGoesToTheSelectedCameraThroughItsAdapter checks.
ConfigFormValues formFor(const NetworkSettings& settings, std::string_view id = "admin",
                         std::string_view password = "secret") {
    const auto complete = [](const Ipv4Address& address) {
        return AddressFieldValue{address, IPV4_OCTET_COUNT};
    };
    return {id,
            password,
            complete(settings.ip),
            complete(settings.gateway),
            complete(settings.subnetMask),
            complete(settings.dns)};
}

// After start there is one discovery, receiving is on, and Rescan stays disabled for 4 s. At 3999
// ms it is still off; 1 ms later it comes back and the status leaves Scanning.
TEST(SessionRun, TheFirstScanStartsReceivingAndHoldsRescanForFourSeconds) {
    SessionHarness run;
    run.start();
    EXPECT_EQ(run.discoveriesSent, 1);
    EXPECT_TRUE(run.receiving);
    EXPECT_FALSE(run.rescanEnabled);
    EXPECT_FALSE(run.changeEnabled) << "until a camera is selected";
    EXPECT_EQ(run.status, "Scanning...");

    run.advance(3999ms);
    EXPECT_FALSE(run.rescanEnabled);
    run.advance(1ms);
    EXPECT_TRUE(run.rescanEnabled);
    EXPECT_EQ(run.status, "No cameras found");
}

// One failing start step: opening chooses a socket failure, failingSends chooses a failed first
// discovery, and name becomes the test's suffix through the lambda in INSTANTIATE_TEST_SUITE_P.
struct StartFailure {
    const char* name;
    Opening opening;
    std::set<int> failingSends;
    std::string message;
};

class SessionStart : public ::testing::TestWithParam<StartFailure> {};

// A step that fails shows its message and leaves the later ones undone:
// nothing is received, and Rescan stays as it was.
TEST_P(SessionStart, AFailedStepShowsItsMessageAndReceivesNothing) {
    SessionHarness run;
    run.failingSends = GetParam().failingSends;
    run.start(GetParam().opening);
    // Exactly one message: the step that failed, with nothing shown by the steps after it.
    EXPECT_EQ(run.messages, std::vector{GetParam().message});
    EXPECT_FALSE(run.receiving);
    EXPECT_TRUE(run.rescanEnabled);
}

// The three ways start can fail, in the order start tries them: the send socket, the broadcast
// option, then send number 1, the first discovery, while the link reports Opened.
INSTANTIATE_TEST_SUITE_P(
    Failures, SessionStart,
    ::testing::Values(StartFailure{"SendSocket",
                                   Opening::SendSocketFailed,
                                   {},
                                   std::string(messages::CANNOT_OPEN_SEND_SOCKET)},
                      StartFailure{"Broadcast",
                                   Opening::BroadcastFailed,
                                   {},
                                   std::string(messages::SETSOCKOPT_ERROR)},
                      StartFailure{"FirstSend", Opening::Opened, {1}, SENDTO_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionRun, CamerasAreListedInSerialOrderOnceEach) {
    SessionHarness run;
    run.start();
    run.announce(VXWORKS);
    run.announce(LINUX);
    run.announce(VXWORKS); // through another adapter, or answering another copy
    // Each entry is the row a new camera was inserted at. VXWORKS goes to row 0, then LINUX goes
    // to row 0 above it, and the repeated VXWORKS adds no row.
    EXPECT_EQ(run.rowsListed, (std::vector{0, 0}));
    ASSERT_EQ(run.session.table().size(), 2);
    EXPECT_EQ(run.session.table().camera(0), LINUX);
    EXPECT_EQ(run.status, "Scanning... 2 cameras found");
}

TEST(SessionRun, SelectingACameraFillsTheFormAndTheSelectionFollowsItsCamera) {
    SessionHarness run;
    run.start();
    run.announce(VXWORKS);
    run.session.select(0);
    run.drain();
    EXPECT_EQ(run.form, VXWORKS.settings);
    EXPECT_TRUE(run.changeEnabled);

    // LINUX sorts above VXWORKS, so the selection moves to row 1. The select(1) that follows
    // restates it, and the fill count must stay unchanged.
    const int fills = run.formFills;
    run.announce(LINUX); // listed above it
    EXPECT_EQ(run.session.selected(), 1);
    run.session.select(1); // the list restating its selection
    run.drain();
    EXPECT_EQ(run.formFills, fills) << "the form the user may be filling in stays";
}

TEST(SessionRun, RescanClearsTheListAndTheFormAndScansAgain) {
    SessionHarness run;
    run.start();
    run.announce(LINUX);
    run.session.select(0);
    // Waits out the 4 s Rescan hold from the first scan, so that rescan is allowed to run.
    run.advance(4s);
    run.session.rescan();
    run.drain();
    EXPECT_EQ(run.listClears, 1);
    EXPECT_EQ(run.form, std::nullopt);
    // One discovery from start plus one from the rescan.
    EXPECT_EQ(run.discoveriesSent, 2);
    EXPECT_FALSE(run.rescanEnabled);
    EXPECT_EQ(run.session.selected(), std::nullopt);

    run.session.change(formFor(LINUX.settings));
    run.drain();
    EXPECT_EQ(run.messages.back(), messages::INVALID_CAMERA) << "the selection is forgotten";
}

TEST(SessionRun, ARescanThatCannotLeaveLeavesRescanEnabled) {
    SessionHarness run;
    run.start();
    run.advance(4s);
    // Send 1 was start's discovery, so 2 is the rescan's.
    run.failingSends = {2};
    run.session.rescan();
    run.drain();
    EXPECT_EQ(run.messages, std::vector{SENDTO_ERROR});
    EXPECT_TRUE(run.rescanEnabled);
}

TEST(SessionRun, AChangeGoesToTheSelectedCameraThroughItsAdapter) {
    SessionHarness run;
    run.start();
    // Heard through adapter 7, which the change order must carry so the change goes out on the
    // same adapter.
    run.announce(LINUX, 7);
    run.session.select(0);
    NetworkSettings settings = LINUX.settings;
    settings.ip = {10, 0, 0, 60};
    run.session.change(formFor(settings));
    run.drain();
    ASSERT_EQ(run.changesSent.size(), 1u);
    EXPECT_EQ(run.changesSent[0], (ChangeOrder{LINUX, settings, "admin", "secret", 7}));
}

// The window sends back a camera's own settings unchanged when asked: that
// is how a camera is made to take them again.
TEST(SessionRun, TheSingleChangeSendsUnchangedSettingsToo) {
    SessionHarness run;
    run.start();
    run.announce(LINUX);
    run.session.select(0);
    run.session.change(formFor(LINUX.settings));
    run.drain();
    EXPECT_EQ(run.changesSent.size(), 1u);
}

struct ChangeRefusalCase {
    const char* name;
    Ipv4Address ip;
    std::string message;
};

class SessionChangeRefusal : public ::testing::TestWithParam<ChangeRefusalCase> {};

TEST_P(SessionChangeRefusal, ShowsTheMessageAndSendsNothing) {
    SessionHarness run;
    run.start();
    run.announce(LINUX);
    run.announce(named("OTHER", 9, {10, 0, 0, 9}));
    run.session.select(0);
    NetworkSettings settings = LINUX.settings;
    settings.ip = GetParam().ip;
    run.session.change(formFor(settings));
    run.drain();
    EXPECT_EQ(run.messages, std::vector{GetParam().message});
    EXPECT_TRUE(run.changesSent.empty());
}

// One refusal names the camera already holding the address; the other uses an address the session
// rejects with INVALID_IP.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SessionChangeRefusal,
    ::testing::Values(
        ChangeRefusalCase{
            "TakenByAnotherCamera", {10, 0, 0, 9}, "Error : IP Address already used by OTHER"},
        ChangeRefusalCase{"SubnetBroadcast", {10, 0, 1, 255}, std::string(messages::INVALID_IP)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionRun, AChangeThatCannotLeaveIsReported) {
    SessionHarness run;
    run.start();
    run.announce(LINUX);
    run.session.select(0);
    // Send 1 was start's discovery, so the change itself is the send that fails.
    run.failingSends = {2};
    run.session.change(formFor(LINUX.settings));
    run.drain();
    EXPECT_EQ(run.messages, std::vector{SENDTO_ERROR});
}

// Boxes from received traffic never pile up: one box at a time, a text not
// again while it shows, and not for 5 s after it was closed.
TEST(SessionTraffic, AFloodOfOneTextShowsOneBoxAndThenPauses) {
    SessionHarness run;
    run.start();
    run.holdTrafficBoxes = true;
    for (int i = 0; i < 100; ++i) {
        // With the box held open, 100 identical strays show once. The VxWorks answer with the same
        // opcode gives the same text, so it is dropped too.
        run.answer(CameraFamily::Linux, 77, {10, 0, 0, 9});
    }
    run.answer(CameraFamily::VxWorks, 77, {10, 0, 0, 9});
    EXPECT_EQ(run.messages, std::vector<std::string>{std::string(messages::INVALID_OP)});
    run.closeTrafficBox();
    EXPECT_EQ(run.messages.size(), 1u) << "the same text waited for nothing";
    // 4 s after the box closed is still inside its 5 s pause; one second later the same text shows
    // again.
    run.advance(4s);
    run.answer(CameraFamily::Linux, 77, {10, 0, 0, 9});
    EXPECT_EQ(run.messages.size(), 1u) << "within 5 s of its box closing";
    run.advance(1s);
    run.answer(CameraFamily::Linux, 77, {10, 0, 0, 9});
    EXPECT_EQ(run.messages.size(), 2u);
}

// A forged success wipes nothing: only one owed to a change of this scan
// rescans, once the box is closed.
TEST(SessionTraffic, OnlyASuccessOwedToAChangeOfThisScanRescans) {
    SessionHarness run;
    run.start();
    run.announce(LINUX);
    // A success from an address that no change was sent to clears nothing.
    run.answer(CameraFamily::Linux, OP_SET_DONE, {10, 0, 0, 9});
    EXPECT_EQ(run.listClears, 0);

    run.session.select(0);
    run.session.change(formFor(LINUX.settings));
    run.drain();
    run.holdTrafficBoxes = true;
    // The reply comes from the changed camera's address after a change in this scan, so its box
    // carries a rescan. That rescan runs only when the box is closed, giving a second discovery.
    run.answer(CameraFamily::Linux, OP_SET_DONE, LINUX.settings.ip);
    EXPECT_EQ(run.messages.back(), CHANGE_SUCCEEDED) << "the answer is never held back";
    EXPECT_EQ(run.listClears, 0) << "not before the box is closed";
    run.closeTrafficBox();
    EXPECT_EQ(run.listClears, 1);
    EXPECT_EQ(run.discoveriesSent, 2);
}

TEST(SessionTraffic, AVxWorksSuccessOnlyShowsItsMessage) {
    SessionHarness run;
    run.start();
    run.announce(VXWORKS);
    run.session.select(0);
    run.session.change(formFor(VXWORKS.settings));
    run.drain();
    // The same kind of success from a VxWorks camera shows its message but clears nothing.
    run.answer(CameraFamily::VxWorks, OP_SET_DONE, VXWORKS.settings.ip);
    EXPECT_EQ(run.messages, std::vector{CHANGE_SUCCEEDED});
    EXPECT_EQ(run.listClears, 0);
}

TEST(SessionTraffic, ReceiveErrorsAreStrayTraffic) {
    SessionHarness run;
    run.start();
    ReceiveEvent shortDatagram;
    shortDatagram.kind = ReceiveEvent::Kind::ReceiveError;
    shortDatagram.result = 12;
    // result 12 with the default error 0 makes the text. The second identical event falls inside
    // the 5 s pause of the first box, which closed at once, so it shows nothing.
    run.receive(shortDatagram);
    run.receive(shortDatagram);
    EXPECT_EQ(run.messages, std::vector<std::string>{"recvfrom error = 12,0"});
}

TEST(SessionStatus, NamesTheSelectedCamerasProblemsAndReadsTheNetworksAtEachScan) {
    SessionHarness run;
    run.localNetworks = {{{10, 0, 0, 1}, {255, 255, 255, 0}}};
    run.start();
    run.announce(LINUX);
    run.announce(named("TWIN", 3, LINUX.settings.ip));
    run.announce(VXWORKS);
    run.advance(4s);
    run.session.select(2);
    run.drain();
    EXPECT_EQ(run.status, "3 cameras found; VX-0001 is not on a network of this computer");
    run.session.select(0);
    run.drain();
    EXPECT_EQ(run.status, "3 cameras found; LX-0001 has the same IP address as TWIN");

    // The networks are read again by the rescan; VXWORKS is now local, so the status names no
    // problem and uses the singular for one camera.
    run.localNetworks = {{{172, 16, 0, 1}, {255, 255, 0, 0}}};
    run.session.rescan();
    run.drain();
    run.announce(VXWORKS);
    run.session.select(0);
    run.drain();
    EXPECT_EQ(run.status, "Scanning... 1 camera found");
}

TEST(SessionStatus, CountsTheCamerasAFilterShows) {
    SessionHarness run;
    run.start();
    run.announce(LINUX);
    run.announce(VXWORKS);
    // The filter leaves only row 1, VX-0001, shown, while the count still includes the hidden
    // camera.
    run.session.setFilter("vx");
    run.drain();
    EXPECT_EQ(run.status, "Scanning... 1 of 2 cameras shown");
    EXPECT_FALSE(run.session.shown(0));
    EXPECT_TRUE(run.session.shown(1));
    // The new camera sorts after VX-0001 and matches the filter, giving 2 shown of 3.
    run.announce(named("VX-LIKE", 7, {10, 0, 0, 7}));
    EXPECT_EQ(run.status, "Scanning... 2 of 3 cameras shown");
}

} // namespace
} // namespace netlark::testing
