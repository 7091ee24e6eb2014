/*
 * Tests BatchRun as a state machine driven by hand. Each call to next, given a time, returns one
 * Step: send the change for a job index, send discovery, wait until a time, or finished. The
 * driver then reports what happened through changeSent, discoverySent and received. BatchDriver
 * holds the only clock, so a timeout is crossed only by an explicit advance. The cases cover one
 * request in flight at a time, crediting an answer only to the camera asked, the confirming
 * rescan, refused passwords, and stop versus abort, each ending on the per-job results vector.
 */
#include "cameras/messages.h"
#include "session/batch_run.h"
#include "tests/cameras/sample_cameras.h"

#include <gtest/gtest.h>
#include <vector>

namespace netlark {
namespace {

using namespace std::chrono_literals;
using Clock = BatchRun::Clock;
using Result = BatchResult;

// The two samples are of different families, so a reply carrying one family's ResultOf can be
// shown not to count for the other.
const Camera LINUX = cameraOf(samples::linuxAnnouncement());     // 10.0.0.5
const Camera VXWORKS = cameraOf(samples::vxworksAnnouncement()); // 172.16.3.4
// Every job goes through adapter 3; a stray-answer case uses ADAPTER + 1 to show that the adapter
// the answer was heard on must match.
constexpr AdapterIndex ADAPTER = 3;

/// The camera given `last` as the last octet of its address, through ADAPTER.
BatchJob jobFor(const Camera& camera, std::uint8_t last = 50, std::string password = "secret") {
    NetworkSettings settings = camera.settings;
    settings.ip[3] = last;
    return {0, camera.mac, ChangeOrder{camera, settings, "admin", std::move(password), ADAPTER}};
}

/// The camera announcing the addresses its job asks for.
ListCamera announcing(const BatchJob& job) {
    // Builds what the rescan would hear if the change took: the same camera now carrying the
    // requested settings.
    Camera camera = job.order->camera;
    camera.settings = job.order->settings;
    return {camera};
}

// Each reply pairs a family's result kind with Accepted or Refused; the run matches on these, not
// on the message text.
const ReportReply LINUX_DONE{messages::CHANGE_SUCCEEDED, true, ResultOf::LinuxChange,
                             ChangeAnswer::Accepted};
const ReportReply LINUX_REFUSED{messages::INVALID_CREDENTIALS, false, ResultOf::LinuxChange,
                                ChangeAnswer::Refused};
const ReportReply VXWORKS_DONE{messages::CHANGE_SUCCEEDED, false, ResultOf::VxWorksChange,
                               ChangeAnswer::Accepted};
const ReportReply VXWORKS_REFUSED{messages::INVALID_CREDENTIALS, false, ResultOf::VxWorksChange,
                                  ChangeAnswer::Refused};

/// Plays the driver: a clock that only moves when told, and every step the
/// batch asks for, in order.
class BatchDriver {
public:
    // With default Timing, the answer timeout is 5 s from the send, as EachWayACameraCanEnd shows
    // by getting WaitUntil at 5 s.
    BatchDriver(std::vector<BatchJob> jobs, BatchRun::Timing timing = {})
        : m_run(std::move(jobs), timing) {}

    // Every step is taken at the driver's current time, so nothing times out until advance moves
    // m_now.
    BatchRun::Step step() { return m_run.next(m_now); }
    // Only moves the clock; nothing is fired here, and the next step() sees the new time.
    void advance(Clock::duration by) { m_now += by; }
    // The send's outcome is stamped with the current time, which is where the answer timeout
    // starts.
    void sent(bool ok = true) { m_run.changeSent(ok, m_now); }
    // The rescan is always reported as sent.
    void rescanSent() { m_run.discoverySent(true, m_now); }
    void arrives(const DatagramAction& action, const Ipv4Address& source,
                 AdapterIndex adapter = ADAPTER) {
        m_run.received(action, adapter, source, m_now);
    }
    BatchRun& run() { return m_run; }

private:
    // Starts at the clock's epoch, so a WaitUntil reads as an offset from time_point{}, e.g.
    // time_point{} + 5s.
    Clock::time_point m_now{};
    BatchRun m_run;
};

// True for any WaitUntil, whatever its time.
bool waits(const BatchRun::Step& step) {
    return std::holds_alternative<BatchRun::WaitUntil>(step);
}

TEST(BatchRun, OneRequestAtATimeThenARescanConfirms) {
    BatchDriver batch({jobFor(LINUX), jobFor(VXWORKS)});

    // Only job 0 is sent; job 1 waits until job 0's answer or timeout.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    EXPECT_TRUE(waits(batch.step())) << "awaits its answer";
    // The accepted answer ends job 0's wait at once, with no need to run out the timeout.
    batch.arrives(LINUX_DONE, LINUX.settings.ip);

    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{1}));
    batch.sent();
    // A camera may answer from its new address, having taken it at once.
    batch.arrives(VXWORKS_DONE, jobFor(VXWORKS).order->settings.ip);

    // Discovery is asked for only once every job has its answer.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendDiscovery{}));
    batch.rescanSent();
    // Announcements come with an empty source; confirmation here rests on the camera the action
    // carries.
    batch.arrives(announcing(jobFor(LINUX)), {});
    EXPECT_TRUE(waits(batch.step()));
    batch.arrives(announcing(jobFor(VXWORKS)), {});
    // The run ends as soon as every accepted camera is seen at its requested address, without
    // waiting out the confirm window.
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{})) << "all confirmed: done early";
    EXPECT_EQ(batch.run().results(), (std::vector{Result::Confirmed, Result::Confirmed}));
}

// One reply that must not be credited, with the reason printed if it is.
struct StrayAnswer {
    const char* why;
    ReportReply reply;
    Ipv4Address source;
    AdapterIndex adapter;
};

class AnswerOfAnotherCamera : public ::testing::TestWithParam<StrayAnswer> {};

// An answer counts for the camera whose request is out only when it comes
// from that camera: its family, its current or requested address, and the
// adapter it was heard on.
TEST_P(AnswerOfAnotherCamera, CountsForNobody) {
    // With a single job, any credited reply would end the wait, so waiting and Pending together
    // prove the reply was ignored.
    BatchDriver batch({jobFor(LINUX)});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    batch.arrives(GetParam().reply, GetParam().source, GetParam().adapter);
    EXPECT_TRUE(waits(batch.step())) << GetParam().why;
    EXPECT_EQ(batch.run().results(), std::vector{Result::Pending}) << GetParam().why;
}

// Each case breaks exactly one condition: the family, the address, an empty address, the adapter,
// or an opcode that is no change answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerOfAnotherCamera,
    ::testing::Values(StrayAnswer{"the other family's", VXWORKS_DONE, LINUX.settings.ip, ADAPTER},
                      StrayAnswer{"from another address", LINUX_DONE, {10, 0, 0, 9}, ADAPTER},
                      StrayAnswer{"from no address the system named", LINUX_DONE, {}, ADAPTER},
                      StrayAnswer{"through another adapter", LINUX_DONE, LINUX.settings.ip,
                                  ADAPTER + 1},
                      StrayAnswer{"not an answer at all",
                                  ReportReply{messages::INVALID_OP, false, ResultOf::NoChange},
                                  LINUX.settings.ip, ADAPTER}));

// Answers 1.5 s late with a 1 s timeout: each belongs to the camera that
// sent it, never to the one asked next, and the confirming scan decides.
TEST(BatchRun, LateAnswersAreCreditedToNobodyAndTheRescanDecides) {
    const Camera second = [] {
        Camera camera = LINUX;
        camera.mac[5] = 0x01;
        camera.settings.ip = {10, 0, 0, 6};
        return camera;
    }();
    BatchDriver batch({jobFor(LINUX, 50), jobFor(second, 51)},
                      BatchRun::Timing{.answerTimeout = 1s, .confirmWindow = 1s});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    // At t = 1 s the first request has waited exactly answerTimeout, which is enough to time it
    // out.
    batch.advance(1s);
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{1})) << "the first timed out";
    batch.sent();
    batch.advance(500ms);
    batch.arrives(LINUX_DONE, {10, 0, 0, 50}); // the first camera's late answer
    EXPECT_TRUE(waits(batch.step())) << "it is not the second camera's";
    batch.advance(500ms);
    // At t = 2 s the second request times out too, so the confirming rescan starts.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendDiscovery{}));
    batch.rescanSent();
    // It comes from the second camera's current address, but its request has already timed out, so
    // it stays NoAnswer rather than Refused.
    batch.arrives(LINUX_REFUSED, {10, 0, 0, 6}); // the second camera's late refusal
    batch.arrives(announcing(jobFor(LINUX, 50)), {});
    batch.arrives(ListCamera{second}, {}); // still at its old address
    // The 1 s confirm window runs out without the second camera appearing at 10.0.0.51.
    batch.advance(1s);
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    EXPECT_EQ(batch.run().results(), (std::vector{Result::Confirmed, Result::NoAnswer}));
}

TEST(BatchRun, EachWayACameraCanEnd) {
    BatchDriver batch({jobFor(LINUX), jobFor(VXWORKS, 51, "other"), jobFor(LINUX, 52, "third"),
                       jobFor(VXWORKS, 53, "fourth")});
    // Refused.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    batch.arrives(LINUX_REFUSED, LINUX.settings.ip);
    // No answer: the next request waits for the whole timeout.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{1}));
    batch.sent();
    // Sent at t = 0, so 4999 ms later it still waits, until exactly 5 s.
    batch.advance(4999ms);
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::WaitUntil{Clock::time_point{} + 5s}));
    batch.advance(1ms);
    // The request cannot leave.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{2}));
    // A failed send ends this job at once as SendFailed, and the next job goes out.
    batch.sent(false);
    // Accepted, but the camera keeps announcing its old addresses.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{3}));
    batch.sent();
    // An acceptance from the camera's current address counts.
    batch.arrives(VXWORKS_DONE, VXWORKS.settings.ip);
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendDiscovery{}));
    batch.rescanSent();
    batch.arrives(ListCamera{VXWORKS}, {});
    // Three seconds outlast the default confirm window, since the run finishes here.
    batch.advance(3s);

    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    // Only the accepted camera goes through the rescan, and it is NotConfirmed because it was
    // heard only at its old address.
    EXPECT_EQ(batch.run().results(), (std::vector{Result::Refused, Result::NoAnswer,
                                                  Result::SendFailed, Result::NotConfirmed}));
}

// A camera may lock its account after repeated failures: once an ID and
// password are refused, no other camera is sent them.
TEST(BatchRun, ARefusedPasswordIsSentToNoOtherCamera) {
    // Jobs 0, 2 and 3 share the ID and "wrong" password; confirm = false means no rescan, so
    // acceptances end as Changed.
    BatchDriver batch({jobFor(LINUX, 50, "wrong"), jobFor(VXWORKS, 51, "right"),
                       jobFor(LINUX, 52, "wrong"), jobFor(VXWORKS, 53, "wrong")},
                      BatchRun::Timing{.confirm = false});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    batch.arrives(LINUX_REFUSED, LINUX.settings.ip);
    // A different password is still tried.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{1})) << "its own password";
    batch.sent();
    batch.arrives(VXWORKS_DONE, VXWORKS.settings.ip);
    // Jobs 2 and 3 are skipped as NotSent because their credentials were refused on job 0.
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    EXPECT_EQ(batch.run().results(),
              (std::vector{Result::Refused, Result::Changed, Result::NotSent, Result::NotSent}));
}

// Nothing is sent that changes nothing, nor to a camera that did not answer.
TEST(BatchRun, UnchangedAndMissingCamerasAreNotSent) {
    BatchJob unchanged = jobFor(LINUX);
    // Asking for the settings the camera already has makes the job Unchanged.
    unchanged.order->settings = LINUX.settings;
    // A job with no order is a camera that was not found.
    const BatchJob missing{7, {1, 2, 3, 4, 5, 6}, std::nullopt};
    BatchDriver batch({unchanged, missing, jobFor(VXWORKS)}, BatchRun::Timing{.confirm = false});
    // Both results are fixed when the run is built, before any step.
    EXPECT_EQ(batch.run().results(),
              (std::vector{Result::Unchanged, Result::NotFound, Result::Pending}));
    // The first step skips straight to job 2.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{2}));
    batch.sent();
    batch.arrives(VXWORKS_DONE, VXWORKS.settings.ip);
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    // All three indices are listed: the two results fixed at construction count as changed, as
    // does the one the answer set.
    EXPECT_EQ(batch.run().takeChangedResults(), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(BatchRun, StoppingEndsAfterTheCurrentCamera) {
    BatchDriver batch({jobFor(LINUX), jobFor(VXWORKS)});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    // Stopping leaves the request already out to finish.
    batch.run().stop();
    EXPECT_TRUE(waits(batch.step())) << "its answer is awaited";
    batch.arrives(LINUX_DONE, LINUX.settings.ip);
    // The change already accepted is still confirmed by a rescan.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendDiscovery{})) << "and confirmed";
    batch.rescanSent();
    batch.arrives(announcing(jobFor(LINUX)), {});
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    // The job never sent stays NotSent.
    EXPECT_EQ(batch.run().results(), (std::vector{Result::Confirmed, Result::NotSent}));
}

TEST(BatchRun, AbortingSkipsTheAnswerAndTheRescan) {
    BatchDriver batch({jobFor(LINUX), jobFor(VXWORKS), jobFor(LINUX, 52, "other")});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    batch.arrives(LINUX_DONE, LINUX.settings.ip);
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{1}));
    batch.sent();
    // Aborting ends the run at once: the outstanding job becomes NoAnswer with no wait, and no
    // rescan runs.
    batch.run().abort();
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    // Job 0 stays Changed rather than Confirmed, because no rescan ran.
    EXPECT_EQ(batch.run().results(),
              (std::vector{Result::Changed, Result::NoAnswer, Result::NotSent}));
}

TEST(BatchRun, NothingAcceptedNeedsNoRescan) {
    BatchDriver batch({jobFor(VXWORKS)}, BatchRun::Timing{.answerTimeout = 5s});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent(false);
    // With no change accepted there is nothing to confirm, so the run finishes without asking for
    // discovery.
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    EXPECT_EQ(batch.run().results(), (std::vector{Result::SendFailed}));
}

} // namespace
} // namespace netlark
