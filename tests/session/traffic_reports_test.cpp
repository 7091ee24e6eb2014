/*
 * Tests TrafficReports, the queue behind the boxes that received traffic opens. addStray queues a
 * text unless that text is already waiting, showing, or was closed less than 5 s ago; addAnswer
 * queues every time. showNext hands out the next report only while no box shows, and
 * dismissed(time) closes the box and starts that text's pause. boxesOpened replays a script of
 * steps against one instance and records the order in which boxes opened, so each case states its
 * expectation as a list of texts.
 */
#include "session/traffic_reports.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

using namespace std::chrono_literals;
using Clock = TrafficReports::Clock;

/// One step of what happens to the reports: received traffic would show a
/// text, an answer arrives, or the user dismisses the box showing.
struct Step {
    // Dismiss steps leave text empty; at is an offset from boxesOpened's start time, so each case
    // reads as seconds into the run.
    enum Kind { Stray, Answer, Dismiss } kind;
    Clock::duration at;
    std::string text;
};

/// Runs the steps, opening a box whenever none shows, and returns the texts
/// of the boxes in the order they opened.
std::vector<std::string> boxesOpened(const std::vector<Step>& steps) {
    // A fresh instance each call, so the parameterized cases cannot see each other's pauses.
    TrafficReports reports;
    const Clock::time_point start{};
    std::vector<std::string> opened;
    // Called after every step, like a driver that opens a box as soon as none shows; showNext
    // yields nothing while a box is open, so a stray only counts as opened once the box before it
    // is dismissed.
    const auto openNext = [&] {
        if (const auto report = reports.showNext()) {
            opened.push_back(report->text);
        }
    };
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Stray:
            reports.addStray(step.text, start + step.at);
            break;
        case Step::Answer:
            // Answers carry no time and no rescan, so only their text takes part here.
            reports.addAnswer({step.text, false});
            break;
        case Step::Dismiss:
            // A Dismiss with no box open marks the script itself as wrong rather than testing
            // anything.
            EXPECT_TRUE(reports.showing()) << "no box to dismiss at " << step.at.count();
            reports.dismissed(start + step.at);
            break;
        }
        openNext();
    }
    return opened;
}

struct RepeatCase {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> opened;
};

class TrafficReportsRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(TrafficReportsRepeat, OpensTheBoxesExpected) {
    EXPECT_EQ(boxesOpened(GetParam().steps), GetParam().opened) << GetParam().what;
}

// In the pause case the box closes at 1 s, so strays at 1 s and 5999 ms are dropped and the one at
// exactly 6 s opens again. In the arrival-order case the second B is dropped while B waits, and A
// at 1 s is dropped because its box has just closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficReportsRepeat,
    ::testing::Values(
        RepeatCase{"a single stray datagram gets its box",
                   {{Step::Stray, 0s, "Invalid OP"}},
                   {"Invalid OP"}},
        RepeatCase{"the same text while its box shows queues nothing",
                   {{Step::Stray, 0s, "Invalid OP"},
                    {Step::Stray, 1s, "Invalid OP"},
                    {Step::Stray, 2s, "Invalid OP"},
                    {Step::Dismiss, 3s, ""}},
                   {"Invalid OP"}},
        RepeatCase{"the same text is dropped for 5 s after its box closed, then shown again",
                   {{Step::Stray, 0s, "Invalid OP"},
                    {Step::Dismiss, 1s, ""},
                    {Step::Stray, 1s, "Invalid OP"},
                    {Step::Stray, 5999ms, "Invalid OP"},
                    {Step::Stray, 6s, "Invalid OP"}},
                   {"Invalid OP", "Invalid OP"}},
        RepeatCase{"different texts wait in arrival order, each once",
                   {{Step::Stray, 0s, "A"},
                    {Step::Stray, 0s, "B"},
                    {Step::Stray, 0s, "C"},
                    {Step::Stray, 0s, "B"},
                    {Step::Dismiss, 1s, ""},
                    {Step::Stray, 1s, "A"},
                    {Step::Dismiss, 2s, ""},
                    {Step::Dismiss, 3s, ""}},
                   {"A", "B", "C"}},
        RepeatCase{"one text's pause leaves other texts alone",
                   {{Step::Stray, 0s, "A"},
                    {Step::Dismiss, 1s, ""},
                    {Step::Stray, 2s, "B"},
                    {Step::Stray, 2s, "A"}},
                   {"A", "B"}},
        RepeatCase{"an answer to the user's request is never dropped",
                   {{Step::Stray, 0s, "Successfully changed"},
                    {Step::Answer, 0s, "Successfully changed"},
                    {Step::Dismiss, 1s, ""},
                    {Step::Dismiss, 2s, ""},
                    {Step::Answer, 3s, "Successfully changed"}},
                   {"Successfully changed", "Successfully changed", "Successfully changed"}}));

// The rescan flag travels inside its own report and only comes out when that report's box opens,
// after the stray ahead of it has been dismissed.
TEST(TrafficReports, RescanRidesWithItsReport) {
    TrafficReports reports;
    reports.addStray("Invalid OP", {});
    reports.addAnswer({"Successfully changed", true});
    EXPECT_EQ(reports.showNext(), (TrafficReport{"Invalid OP", false}));
    EXPECT_EQ(reports.showNext(), std::nullopt) << "one box at a time";
    reports.dismissed({});
    EXPECT_EQ(reports.showNext(), (TrafficReport{"Successfully changed", true}));
}

// A flood cycling through many texts keeps at most one entry per text.
TEST(TrafficReports, FloodWaitsOncePerText) {
    // All 100000 strays share one time and cycle through 40 texts. Once a text is dismissed it is
    // paused and never added again, so the loop ends after exactly 40 boxes.
    TrafficReports reports;
    for (int i = 0; i < 100000; ++i) {
        reports.addStray("recvfrom error = " + std::to_string(i % 40) + ",0", {});
    }
    int boxes = 0;
    while (reports.showNext()) {
        ++boxes;
        reports.dismissed({});
    }
    EXPECT_EQ(boxes, 40);
}

} // namespace
} // namespace netlark
