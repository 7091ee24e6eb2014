// Batches through the whole session, as Batch Change and the command line
// drive them, on a manual clock.

#include "cameras/messages.h"
#include "session_harness.h"
#include "tests/cameras/sample_cameras.h"

#include <gtest/gtest.h>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;
using Result = BatchResult;

/// Linux camera `serial` at 192.168.0.`last`/24, heard through adapter 2.
Camera cameraAt(const char* serial, std::uint8_t last) {
    // Starts from the Linux sample and gives it its own serial, a MAC ending in `last`, and a /24
    // address with .1 as both gateway and DNS.
    Camera camera = cameraOf(samples::linuxAnnouncement());
    camera.serial = decltype(camera.serial)::from(serial);
    camera.mac = {0x02, 0, 0, 0, 0, last};
    camera.settings = {{192, 168, 0, last}, {255, 255, 255, 0}, {192, 168, 0, 1}, {192, 168, 0, 1}};
    return camera;
}

// Listed in this order, they are rows 0, 1 and 2.
const Camera A = cameraAt("A", 21);
const Camera B = cameraAt("B", 22);
const Camera C = cameraAt("C", 23);

WantedChange move(const Camera& camera, std::uint8_t last, int line = 0,
                  std::string password = "admin") {
    // Only the address is given; the empty gateway, mask and DNS keep the camera's own, since
    // move(B, 22) plans as Unchanged.
    return {.line = line,
            .mac = camera.mac,
            .ip = Ipv4Address{192, 168, 0, last},
            .gateway = {},
            .mask = {},
            .dns = {},
            .adminId = "admin",
            .adminPassword = std::move(password)};
}

// The camera as it would announce itself after the change took.
Camera movedTo(Camera camera, std::uint8_t last) {
    camera.settings.ip[3] = last;
    return camera;
}

std::vector<Result> finalResults(const SessionHarness& run) {
    // Reads the results of the session's batch, which must have been started.
    return run.session.batch()->results();
}

/// A session with A, B and C listed and its first guard over.
SessionHarness withCameras() {
    SessionHarness run;
    run.start();
    for (const Camera& camera : {A, B, C}) {
        run.announce(camera);
    }
    run.advance(4s);
    return run;
}

// The command line looks for its cameras no longer than it must: a moment
// after the last one answered, or when its time is up.
TEST(SessionFind, EndsAMomentAfterTheLastCameraAnswers) {
    SessionHarness run;
    run.start();
    // Looks for A and B for at most 6 s.
    run.session.findCameras({A.mac, B.mac}, 6s, run.now);
    run.drain();
    run.advance(3500ms);
    run.announce(A);
    run.announce(B); // a camera that answers discovery after 3.5 s
    // At 3.749 s, 249 ms after the last answer, the search is still open; it ends exactly 250 ms
    // after that answer.
    run.advance(249ms);
    EXPECT_EQ(run.camerasFound, 0);
    run.advance(1ms);
    EXPECT_EQ(run.camerasFound, 1);
}

TEST(SessionFind, EndsWhenItsTimeIsUpThoughACameraIsMissing) {
    SessionHarness run;
    run.start();
    run.announce(A);
    // A was heard before the search began; B never answers, so only the 5 s limit ends it.
    run.session.findCameras({A.mac, B.mac}, 5s, run.now);
    run.drain();
    run.advance(4999ms);
    EXPECT_EQ(run.camerasFound, 0);
    run.advance(1ms);
    EXPECT_EQ(run.camerasFound, 1);
    const std::vector<BatchJob> jobs =
        run.session.planChanges(std::vector{move(A, 50), move(B, 51)});
    // A found camera is planned to be sent; a missing one is NotFound.
    EXPECT_EQ(plannedResult(jobs[0]), Result::Pending);
    EXPECT_EQ(plannedResult(jobs[1]), Result::NotFound);
}

TEST(SessionBatch, RefusesASwapNamingBothCameras) {
    SessionHarness run = withCameras();
    const std::vector<BatchJob> jobs =
        run.session.planChanges(std::vector{move(A, 22, 2), move(B, 21, 3)});
    const std::vector<JobRefusal> refusals = run.session.checkChanges(jobs);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].message, "Error : IP Address already used by B, which this run "
                                   "readdresses too");
    // The reason names B's line, 3, from move(B, 21, 3).
    EXPECT_EQ(refusals[0].reason, "on line 3");
}

// The batch sends one change at a time, each through its camera's adapter;
// late answers belong to nobody, and the confirming scan decides.
TEST(SessionBatch, LateAnswersAreNobodysAndTheConfirmingScanDecides) {
    SessionHarness run = withCameras();
    run.session.startBatch(
        run.session.planChanges(std::vector{move(A, 51), move(B, 52), move(C, 53)}),
        {.answerTimeout = 1s, .confirmWindow = 1s}, run.now);
    run.drain();
    ASSERT_EQ(run.changesSent.size(), 1u);
    // The request goes out through adapter 2, the one A was heard on.
    EXPECT_EQ(run.changesSent[0].arrivalAdapter, 2u);

    // At 1 s A's request times out, so B's goes out.
    run.advance(1s); // A's answer comes 1.5 s after its request
    ASSERT_EQ(run.changesSent.size(), 2u);
    run.advance(500ms);
    // At 1.5 s A's answer comes from its requested address; B's request is unaffected.
    run.answer(CameraFamily::Linux, OP_SET_DONE, {192, 168, 0, 51});
    EXPECT_EQ(run.changesSent.size(), 2u) << "A's answer is not B's";
    // At 2 s B times out and C's request goes out, before B's late refusal arrives.
    run.advance(500ms);
    run.answer(CameraFamily::Linux, OP_AUTH_FAIL, B.settings.ip); // B's, late
    ASSERT_EQ(run.changesSent.size(), 3u);
    run.answer(CameraFamily::Linux, OP_SET_DONE, C.settings.ip);
    // C's acceptance ends the sends, so the confirming scan follows the discovery sent at start.
    EXPECT_EQ(run.discoveriesSent, 2) << "the confirming scan";
    run.announce(movedTo(A, 51));
    run.announce(movedTo(C, 53));
    run.announce(B);
    // The 1 s confirm window passes without B, which is still at .22.
    run.advance(1s);

    EXPECT_EQ(run.batchesEnded, 1);
    EXPECT_EQ(finalResults(run),
              (std::vector{Result::Confirmed, Result::NoAnswer, Result::Confirmed}));
    EXPECT_TRUE(run.messages.empty()) << "a batch's answers show no box";
}

TEST(SessionBatch, ReportsEachResultAsItIsKnown) {
    SessionHarness run = withCameras();
    WantedChange same = move(B, 22);
    run.session.startBatch(run.session.planChanges(std::vector{move(A, 51), same}), {}, run.now);
    run.drain();
    run.answer(CameraFamily::Linux, OP_SET_DONE, A.settings.ip);
    run.announce(movedTo(A, 51));

    using Reported = effects::JobResult;
    // The Unchanged job is reported first, when the batch starts; A is then reported Changed on
    // its answer and Confirmed on its announcement.
    EXPECT_EQ(run.jobResults,
              (std::vector{Reported{1, Result::Unchanged}, Reported{0, Result::Changed},
                           Reported{0, Result::Confirmed}}));
    EXPECT_EQ(run.changesSent.size(), 1u) << "nothing is sent that changes nothing";
}

TEST(SessionBatch, StoppingSendsNoFurtherRequestButConfirmsWhatChanged) {
    SessionHarness run = withCameras();
    run.session.startBatch(run.session.planChanges(std::vector{move(A, 51), move(B, 52)}), {},
                           run.now);
    run.drain();
    // Stopping right after A's request was sent leaves B unsent.
    run.session.stopBatch(run.now);
    run.drain();
    run.answer(CameraFamily::Linux, OP_SET_DONE, A.settings.ip);
    EXPECT_EQ(run.changesSent.size(), 1u);
    run.announce(movedTo(A, 51));
    EXPECT_EQ(finalResults(run), (std::vector{Result::Confirmed, Result::NotSent}));
}

// Batch Change: its dialog takes the change results, with no box, until it
// closes; then the list is scanned afresh.
TEST(SessionBatch, TheDialogClosesOnceItsBatchHasEndedThenTheListIsScannedAgain) {
    SessionHarness run = withCameras();
    // Opens the dialog for rows 0 and 1, A and B.
    const BatchSetup setup = run.session.openBatch(std::vector{0, 1});
    ASSERT_EQ(setup.cameras.size(), 2u);
    const BatchForm form{"admin",
                         "admin",
                         {{192, 168, 0, 60}, 4},
                         {{255, 255, 255, 0}, 4},
                         {{192, 168, 0, 1}, 4},
                         {{192, 168, 0, 1}, 4}};
    const auto applied = run.session.applyBatch(
        form, setup.cameras, {setup.listedAddresses, setup.computerAddresses}, run.now);
    // Success returns a vector of indices; refusal returns a message string, as
    // ARefusedBatchFormSendsNothing shows.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::size_t>>(applied));
    run.drain();
    // Closing while A's answer is awaited stops the batch, as stopBatch would: B is never sent.
    run.session.closeBatch(run.now);
    run.drain();
    EXPECT_EQ(run.batchCloses, 0) << "not while its camera's answer is awaited";
    run.answer(CameraFamily::Linux, OP_SET_DONE, A.settings.ip);
    run.announce(movedTo(A, 60));
    // Once A is confirmed, the dialog closes and the list is cleared for a fresh scan.
    EXPECT_EQ(run.batchCloses, 1);
    EXPECT_EQ(run.listClears, 1);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(finalResults(run), (std::vector{Result::Confirmed, Result::NotSent}));
    EXPECT_TRUE(run.session.batchChangedAddresses());
}

TEST(SessionBatch, ARefusedBatchFormSendsNothing) {
    SessionHarness run = withCameras();
    const BatchSetup setup = run.session.openBatch(std::vector{0, 1});
    // The password is empty and the address fields are blank.
    BatchForm form{"admin", "", {}, {}, {}, {}};
    const auto applied = run.session.applyBatch(
        form, setup.cameras, {setup.listedAddresses, setup.computerAddresses}, run.now);
    ASSERT_TRUE(std::holds_alternative<std::string>(applied));
    // The refusal is the missing-credentials message, and nothing is queued.
    EXPECT_EQ(std::get<std::string>(applied), messages::CREDENTIALS_MISSING);
    run.drain();
    EXPECT_TRUE(run.changesSent.empty());
}

} // namespace
} // namespace netlark::testing
