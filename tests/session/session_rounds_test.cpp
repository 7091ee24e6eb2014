// A live list: rounds of discovery on a manual clock.

#include "cameras/messages.h"
#include "session_harness.h"
#include "tests/cameras/sample_cameras.h"

#include <gtest/gtest.h>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;
using Kind = effects::CameraEventKind;

constexpr auto INTERVAL = Session::ROUND_INTERVAL;

/// Linux camera `serial` at 192.168.0.`last`/24.
Camera cameraAt(const char* serial, std::uint8_t last) {
    Camera camera = cameraOf(samples::linuxAnnouncement());
    camera.serial = decltype(camera.serial)::from(serial);
    camera.mac = {0x02, 0, 0, 0, 0, last};
    camera.settings = {{192, 168, 0, last}, {255, 255, 255, 0}, {192, 168, 0, 1}, {192, 168, 0, 1}};
    return camera;
}

const Camera A = cameraAt("A", 21);
const Camera B = cameraAt("B", 22);
const Camera C = cameraAt("C", 23);

/// The form as a user fills it to give camera A its own settings again.
ConfigFormValues formKeepingA() {
    return {"admin",
            "admin",
            {A.settings.ip, 4},
            {A.settings.gateway, 4},
            {A.settings.subnetMask, 4},
            {A.settings.dns, 4}};
}

std::vector<Kind> kindsOf(const std::vector<effects::CameraEvent>& events) {
    std::vector<Kind> kinds;
    for (const effects::CameraEvent& event : events) {
        kinds.push_back(event.kind);
    }
    return kinds;
}

/// A live session whose first scan heard A and B through adapter 2.
SessionHarness liveWithTwo() {
    SessionHarness run;
    run.session.keepScanning(true, run.now);
    run.start();
    run.announce(A);
    run.announce(B);
    return run;
}

TEST(SessionRounds, ARoundGoesOutEveryIntervalAndEmptiesNothing) {
    SessionHarness run = liveWithTwo();
    EXPECT_EQ(kindsOf(run.events), (std::vector{Kind::New, Kind::New}));
    run.advance(INTERVAL - 1ms);
    EXPECT_EQ(run.discoveriesSent, 1);
    run.advance(1ms);
    EXPECT_EQ(run.discoveriesSent, 2);
    EXPECT_EQ(run.listClears, 0);
    EXPECT_EQ(run.session.table().size(), 2);
    run.advance(INTERVAL);
    EXPECT_EQ(run.discoveriesSent, 3);
    EXPECT_TRUE(run.messages.empty());

    run.session.rescan(); // a rescan still empties the list
    run.drain();
    EXPECT_EQ(run.listClears, 1);
    EXPECT_EQ(run.session.table().size(), 0);
}

// A camera is its family and MAC: new settings update its row in place,
// the selection and the form follow it until the user types in the form.
TEST(SessionRounds, ACameraWithNewSettingsIsUpdatedInPlace) {
    SessionHarness run = liveWithTwo();
    run.session.select(0);
    run.drain();
    const Camera moved = [] {
        Camera camera = A;
        camera.settings.ip = {192, 168, 0, 61};
        return camera;
    }();
    run.announce(moved);
    EXPECT_EQ(run.session.table().size(), 2);
    EXPECT_EQ(run.rowsChanged, std::vector{0});
    EXPECT_EQ(run.form, moved.settings) << "the form follows";
    ASSERT_EQ(run.events.size(), 3u);
    EXPECT_EQ(run.events.back(), (effects::CameraEvent{Kind::Changed, moved, A}));

    run.session.formEdited();
    Camera again = moved;
    again.settings.dns = {9, 9, 9, 9};
    run.announce(again);
    EXPECT_EQ(run.form, moved.settings) << "not over what the user typed";
}

TEST(SessionRounds, ANewSerialMovesTheRowAndTheSelectionWithIt) {
    SessionHarness run = liveWithTwo();
    run.session.select(0);
    run.drain();
    Camera renamed = A;
    renamed.serial = decltype(renamed.serial)::from("Z");
    run.announce(renamed);
    EXPECT_EQ(run.rowsMoved, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(run.session.selected(), 1);
    EXPECT_EQ(run.session.table().camera(1), renamed);
}

// A missed round makes a camera quiet, three make it offline, each once the
// round's answers are in; it stays listed, and comes back when it answers.
TEST(SessionRounds, ACameraNotHeardGoesQuietThenOfflineAndComesBack) {
    SessionHarness run = liveWithTwo();
    const auto round = [&] {
        run.advance(INTERVAL - Session::ROUND_LISTEN);
        run.announce(A); // A answers every round; B is silent
        run.advance(Session::ROUND_LISTEN);
    };
    run.advance(Session::ROUND_LISTEN);
    EXPECT_EQ(run.session.presence(1).state, CameraState::Present) << "heard by the first scan";
    round();
    EXPECT_EQ(run.session.presence(1).state, CameraState::Quiet);
    EXPECT_EQ(run.session.presence(1).lastHeard, Session::TimePoint{});
    round();
    EXPECT_EQ(run.session.presence(1).state, CameraState::Quiet);
    round();
    EXPECT_EQ(run.session.presence(1).state, CameraState::Offline);
    EXPECT_EQ(run.session.presence(1).since, run.now);
    EXPECT_EQ(run.session.table().size(), 2);
    EXPECT_EQ(run.status, "2 cameras found, 1 offline; next scan in 12 s");

    run.announce(B);
    EXPECT_EQ(run.session.presence(1).state, CameraState::Present);
    EXPECT_EQ(kindsOf(run.events),
              (std::vector{Kind::New, Kind::New, Kind::Quiet, Kind::Offline, Kind::Back}));
    EXPECT_EQ(run.status, "2 cameras found; next scan in 12 s");
}

// An adapter that heard nothing at all in a round (an unplugged cable) is
// no miss for its cameras: a failed sweep is not every camera going away.
TEST(SessionRounds, ARoundSilentOnAnAdapterIsNoMissForItsCameras) {
    SessionHarness run;
    run.session.keepScanning(true, run.now);
    run.start();
    run.announce(A, 2);
    run.announce(B, 2);
    run.announce(C, 3);
    for (int rounds = 0; rounds < 4; ++rounds) {
        run.advance(INTERVAL);
        run.announce(A, 2); // adapter 2 hears A; adapter 3 hears nothing
    }
    EXPECT_EQ(run.session.presence(1).state, CameraState::Offline) << "B, on adapter 2";
    EXPECT_EQ(run.session.presence(2).state, CameraState::Present) << "C, on adapter 3";
}

TEST(SessionRounds, RoundsPauseWhileABoxIsShownAndShowNoneOfTheirOwn) {
    SessionHarness run = liveWithTwo();
    run.holdTrafficBoxes = true;
    run.answer(CameraFamily::Linux, 77, {10, 0, 0, 9}); // "Invalid OP"
    run.advance(INTERVAL * 2);
    EXPECT_EQ(run.discoveriesSent, 1) << "held while the box shows";
    run.closeTrafficBox();
    EXPECT_EQ(run.discoveriesSent, 2) << "the round that was due";

    run.failingSends = {3};
    run.advance(INTERVAL);
    EXPECT_EQ(run.messages.size(), 1u) << "a round that did not leave shows no box";
}

TEST(SessionRounds, RoundsPauseWhileABatchIsOpenOrAnAnswerIsAwaited) {
    SessionHarness run = liveWithTwo();
    run.session.openBatch(std::vector{0});
    run.advance(INTERVAL * 2);
    EXPECT_EQ(run.discoveriesSent, 1);
    run.session.dropBatch(run.now);
    run.drain();
    EXPECT_EQ(run.discoveriesSent, 2) << "the round that was due";

    run.advance(INTERVAL - 1s);
    run.session.select(0);
    run.session.change(formKeepingA());
    run.drain();
    run.advance(2s);
    EXPECT_EQ(run.discoveriesSent, 2) << "the answer may still come";
    run.advance(3s);
    EXPECT_EQ(run.discoveriesSent, 3) << "but not for longer than 5 s";
}

// A filter that hides the selected camera never leaves another one in its
// place: the selection and the form are cleared.
TEST(SessionFilter, HidingTheSelectedCameraClearsTheSelectionAndTheForm) {
    SessionHarness run = liveWithTwo();
    run.session.select(1);
    run.drain();
    run.session.setFilter("A");
    run.drain();
    EXPECT_EQ(run.selectionClears, 1);
    EXPECT_EQ(run.form, std::nullopt);
    run.session.setFilter("");
    run.drain();
    EXPECT_EQ(run.session.selected(), std::nullopt) << "not brought back by itself";
    run.session.change(formKeepingA());
    run.drain();
    EXPECT_EQ(run.messages.back(), messages::INVALID_CAMERA);
    EXPECT_TRUE(run.changesSent.empty());
}

// The filter holds for what a camera announces in a round as well.
TEST(SessionFilter, ACameraThatMovesOutOfTheFilterIsSelectedNoMore) {
    SessionHarness run = liveWithTwo();
    run.session.setFilter("192.168.0.2");
    run.session.select(0);
    run.drain();
    Camera moved = A;
    moved.settings.ip = {192, 168, 0, 99};
    run.announce(moved);
    EXPECT_EQ(run.session.selected(), std::nullopt);
    EXPECT_EQ(run.selectionClears, 1);
    EXPECT_EQ(run.form, std::nullopt);
}

} // namespace
} // namespace netlark::testing
