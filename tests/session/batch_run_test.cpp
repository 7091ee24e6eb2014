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

const ListCamera linuxCamera{rowFromAnnouncement(samples::linuxAnnouncement())};
const ListCamera vxworksCamera{rowFromAnnouncement(samples::vxworksAnnouncement())};
constexpr NetworkSettings NEW_SETTINGS{
    {10, 0, 0, 50}, {255, 255, 255, 0}, {10, 0, 0, 1}, {9, 9, 9, 9}};

BatchJob jobFor(const ListCamera& camera) {
    return {camera.row, 3, NEW_SETTINGS, "admin", "secret"};
}

/// The camera announcing itself with other addresses.
ListCamera announcing(const ListCamera& camera, const NetworkSettings& settings) {
    LinuxAnnouncement linux = samples::linuxAnnouncement();
    VxWorksAnnouncement vxworks = samples::vxworksAnnouncement();
    if (camera.row.text(COLUMN_FAMILY) == FAMILY_LINUX) {
        linux.settings = settings;
        return {rowFromAnnouncement(linux)};
    }
    vxworks.settings = settings;
    return {rowFromAnnouncement(vxworks)};
}

const ReportReply linuxDone{messages::CHANGE_SUCCEEDED, true, ResultOf::LinuxChange};
const ReportReply linuxRefused{messages::INVALID_CREDENTIALS, false, ResultOf::LinuxChange};
const ReportReply vxworksDone{messages::CHANGE_SUCCEEDED, false, ResultOf::VxWorksChange};

/// Plays the driver: a clock that only moves when told, and every step the
/// batch asks for, in order.
class BatchDriver {
public:
    BatchDriver(std::vector<BatchJob> jobs, BatchRun::Timing timing = {})
        : m_run(std::move(jobs), timing) {}

    BatchRun::Step step() { return m_run.next(m_now); }
    void advance(Clock::duration by) { m_now += by; }
    void sent(bool ok = true) { m_run.changeSent(ok, m_now); }
    void rescanSent() { m_run.discoverySent(true, m_now); }
    /// Arrives through adapter 3, the one every job's camera was heard on.
    void arrives(const DatagramAction& action, unsigned adapter = 3) {
        m_run.received(action, adapter, m_now);
    }
    BatchRun& run() { return m_run; }

private:
    Clock::time_point m_now{};
    BatchRun m_run;
};

TEST(BatchRun, OneRequestAtATimeThenARescanConfirms) {
    BatchDriver batch({jobFor(linuxCamera), jobFor(vxworksCamera)});

    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    EXPECT_TRUE(std::holds_alternative<BatchRun::WaitUntil>(batch.step())) << "awaits its answer";
    batch.arrives(vxworksDone); // the other family's answer is not this one's
    EXPECT_TRUE(std::holds_alternative<BatchRun::WaitUntil>(batch.step()));
    batch.arrives(linuxDone, 4); // a copy heard through another adapter is no answer
    EXPECT_TRUE(std::holds_alternative<BatchRun::WaitUntil>(batch.step()));
    batch.arrives(linuxDone);
    batch.arrives(linuxDone); // a camera asked through every adapter answers each copy
    batch.advance(2ms);

    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{1}));
    batch.sent();
    batch.arrives(vxworksDone);
    batch.advance(2ms);

    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendDiscovery{}));
    batch.rescanSent();
    batch.arrives(announcing(linuxCamera, NEW_SETTINGS));
    EXPECT_TRUE(std::holds_alternative<BatchRun::WaitUntil>(batch.step()));
    batch.arrives(announcing(vxworksCamera, NEW_SETTINGS));
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{})) << "all confirmed: done early";
    EXPECT_EQ(batch.run().results(), (std::vector{Result::Confirmed, Result::Confirmed}));
}

TEST(BatchRun, EachWayACameraCanEnd) {
    BatchDriver batch(
        {jobFor(linuxCamera), jobFor(vxworksCamera), jobFor(linuxCamera), jobFor(vxworksCamera)});
    // Refused.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    batch.arrives(linuxRefused);
    batch.advance(2ms);
    // No answer: the next request waits for the whole timeout.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{1}));
    batch.sent();
    batch.advance(4999ms);
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::WaitUntil{Clock::time_point{} + 5002ms}));
    batch.advance(1ms);
    // The request cannot leave.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{2}));
    batch.sent(false);
    // Accepted, but the camera keeps announcing its old addresses.
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{3}));
    batch.sent();
    batch.arrives(vxworksDone);
    batch.advance(2ms);
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendDiscovery{}));
    batch.rescanSent();
    batch.arrives(vxworksCamera);
    batch.advance(3s);

    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    EXPECT_EQ(batch.run().results(), (std::vector{Result::Refused, Result::NoAnswer,
                                                  Result::SendFailed, Result::NotConfirmed}));
}

TEST(BatchRun, StoppingEndsAfterTheCurrentCamera) {
    BatchDriver batch({jobFor(linuxCamera), jobFor(vxworksCamera)},
                      BatchRun::Timing{.confirm = false});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    batch.run().stop();
    EXPECT_TRUE(std::holds_alternative<BatchRun::WaitUntil>(batch.step()))
        << "its answer is awaited";
    batch.arrives(linuxDone);
    batch.advance(2ms);

    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{})) << "no rescan was asked for";
    EXPECT_EQ(batch.run().results(), (std::vector{Result::Changed, Result::NotSent}));
}

TEST(BatchRun, NothingAcceptedNeedsNoRescan) {
    BatchDriver batch({jobFor(vxworksCamera)});
    ASSERT_EQ(batch.step(), BatchRun::Step(BatchRun::SendChange{0}));
    batch.sent();
    batch.advance(5s);
    EXPECT_EQ(batch.step(), BatchRun::Step(BatchRun::Finished{}));
    EXPECT_EQ(batch.run().results(), (std::vector{Result::NoAnswer}));
}

} // namespace
} // namespace netlark
