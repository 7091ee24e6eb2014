// The command line on a host with two adapters, each the only way to a
// segment of its own, and no default route (tests/lab/two-segments): every
// request leaves through the adapters themselves, and a change, which
// carries the password, through the adapter its camera was heard on alone.
// The same cases run the Windows build too (see command_run.h).

#include "camsim_process.h"
#include "command_run.h"
#include "lab_segment.h"

#include <chrono>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netlark::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using namespace std::chrono_literals;

class CommandLineOnTwoSegments : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("NETLARK_PASSWORD", "admin", 1);
        m_cameraA = m_a.startCamsim({"--camera",
                                     "family=linux,serial=LX-A,mac=00:1A:01:00:00:01,ip=10.1.0.20,"
                                     "mask=255.255.255.0,gateway=10.1.0.1,dns=10.1.0.1"});
        m_cameraB = m_b.startCamsim(
            {"--camera", "family=vxworks,serial=VX-B,mac=00:1A:02:00:00:02,ip=10.2.0.30,"
                         "mask=255.255.255.0,gateway=10.2.0.1,dns=10.2.0.1"});
    }

    const LabSegment m_a = LabSegment::fromEnvironment("A");
    const LabSegment m_b = LabSegment::fromEnvironment("B");
    std::unique_ptr<CamsimProcess> m_cameraA;
    std::unique_ptr<CamsimProcess> m_cameraB;
};

// A Linux-family request carries the MAC of the adapter it leaves through.
TEST_F(CommandLineOnTwoSegments, AScanHearsTheCamerasBehindEitherAdapter) {
    const Outcome scan = runNetlark({"scan", "--timeout", "1", "--format", "csv"});
    EXPECT_EQ(scan.status, 0) << scan.err;
    ASSERT_EQ(scan.out.size(), 3u);
    EXPECT_THAT(scan.out[1], HasSubstr("LX-A,00:1A:01:00:00:01,Linux,10.1.0.20,"));
    EXPECT_THAT(scan.out[2], HasSubstr("VX-B,00:1A:02:00:00:02,VxWorks,10.2.0.30,"));
    EXPECT_THAT(m_cameraA->linesUntilQuiet(500ms),
                Contains(HasSubstr(R"("op":"discover","sender_mac":")" + m_a.macText)));
}

TEST_F(CommandLineOnTwoSegments, AChangeLeavesThroughItsCamerasAdapterAlone) {
    const Outcome set =
        runNetlark({"set", "--mac", "00:1A:02:00:00:02", "--ip", "10.2.0.31", "--id", "admin"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_THAT(set.out, ElementsAre("VX-B 00:1A:02:00:00:02 10.2.0.30 -> 10.2.0.31: changed and "
                                     "confirmed"));
    EXPECT_THAT(m_cameraB->linesUntilQuiet(500ms),
                Contains(AllOf(HasSubstr(R"("op":"set_network")"), HasSubstr("10.2.0.31"))));
    EXPECT_THAT(m_cameraA->linesUntilQuiet(500ms),
                Not(Contains(HasSubstr(R"("op":"set_network")"))));
}

} // namespace
} // namespace netlark::testing
