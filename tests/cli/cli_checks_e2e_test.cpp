// The command line makes the window's checks, sends nothing that changes
// nothing, waits as long as --timeout says, and credits an answer only to
// the camera that sent it.

#include "command_line_fixture.h"

#include <gmock/gmock.h>

namespace netlark::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// Camera `serial` at 10.7.0.`last`/24 through 10.7.0.1, with `more` fields.
std::vector<std::string> cameraAt(const std::string& serial, int last,
                                  const std::string& more = "") {
    return linuxCameraAt("00:1B:00:00:00:", "10.7.0.", serial, last, more);
}

// Joins several cameras' emulator arguments into one list.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class ChecksTest : public CommandLineTest {
protected:
    void SetUp() override {
        startCameras(joined({cameraAt("A", 21), cameraAt("B", 22), cameraAt("C", 23)}));
    }
};

struct RefusedCase {
    const char* name;
    std::string file;
    std::vector<std::string> messages;
};

class RefusedRun : public ChecksTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRun, NamesTheLineAndTheOtherCameraAndSendsNothing) {
    const std::string file = writeFile("refused.csv", GetParam().file);
    const Outcome run = netlark({"apply", file, "--id", "admin", "--timeout", "2"});
    EXPECT_EQ(run.status, 2) << run.err;
    for (const std::string& message : GetParam().messages) {
        // Each message must follow the file's path, as path:line: message.
        EXPECT_THAT(run.err, HasSubstr(file + message));
    }
    EXPECT_THAT(run.err, HasSubstr("nothing was sent"));
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(changesLogged(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedRun,
    ::testing::Values(
        RefusedCase{"AnotherCamerasAddress",
                    "mac,ip\n00:1B:00:00:00:31,10.7.0.23\n",
                    {":2: Error : IP Address already used by C"}},
        RefusedCase{"OneAddressForTwo",
                    "mac,ip\n00:1B:00:00:00:31,10.7.0.50\n00:1B:00:00:00:32,10.7.0.50\n",
                    {":3: Error : IP Address also given to A (on line 2)"}},
        RefusedCase{"ASwap",
                    "mac,ip\n00:1B:00:00:00:31,10.7.0.22\n00:1B:00:00:00:32,10.7.0.21\n",
                    {":2: Error : IP Address already used by B, which this run readdresses too "
                     "(on line 3)",
                     ":3: Error : IP Address already used by A, which this run readdresses too "
                     "(on line 2)"}},
        RefusedCase{"AMaskOfZeros",
                    "mac,mask,gateway\n00:1B:00:00:00:31,0.0.0.0,0.0.0.0\n",
                    {":2: Error : invalid Subnet Mask Address format (0.0.0.0 leaves no "
                     "network)"}},
        RefusedCase{"AGatewayOutsideTheNewSubnet",
                    "mac,ip\n00:1B:00:00:00:31,10.8.0.5\n",
                    {":2: Error : invalid Gateway Address format (10.7.0.1 is outside "
                     "10.8.0.0/24)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChecksTest, SetRefusesAnotherCamerasAddress) {
    const Outcome run =
        netlark({"set", "--mac", "00:1B:00:00:00:31", "--ip", "10.7.0.22", "--id", "admin"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("Error : IP Address already used by B"));
    EXPECT_THAT(changesLogged(), IsEmpty());
}

// A scan's own CSV, applied as it is, changes nothing: nothing is sent.
TEST_F(ChecksTest, AnUneditedScanAppliedSendsNothing) {
    const Outcome scan = netlark({"scan", "--timeout", "1", "--format", "csv"});
    ASSERT_EQ(scan.status, 0);
    std::string text;
    // The scan's CSV lines are joined with "\n" into a file to apply.
    for (const std::string& line : scan.out) {
        text += line + "\n";
    }
    const Outcome run =
        netlark({"apply", writeFile("scan.csv", text), "--id", "admin", "--timeout", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Unchanged cameras show their IP alone. Only here does the summary add an unchanged count,
    // and the interrupted run alone adds a not sent count; the other counts are shown even at
    // zero.
    EXPECT_THAT(run.out,
                ElementsAre("A 00:1B:00:00:00:31 10.7.0.21: unchanged",
                            "B 00:1B:00:00:00:32 10.7.0.22: unchanged",
                            "C 00:1B:00:00:00:33 10.7.0.23: unchanged",
                            "0 changed and confirmed, 0 refused, 0 no answer, 0 not found, "
                            "0 changed but not confirmed, 3 unchanged"));
    EXPECT_THAT(changesLogged(), IsEmpty());
}

// --timeout governs the scan that finds the cameras too.
TEST_F(CommandLineTest, CamerasThatAnswerLateAreFoundWithALongerTimeout) {
    // The camera announces 3.5 s after the scan asks, so only a long enough timeout finds it.
    startCameras(joined({cameraAt("SLOW", 41, ",announce-delay=3.5")}));
    const Outcome run = netlark({"set", "--mac", "00:1B:00:00:00:51", "--ip", "10.7.0.42", "--id",
                                 "admin", "--timeout", "6"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ElementsAre("SLOW 00:1B:00:00:00:51 10.7.0.41 -> 10.7.0.42: changed and "
                                     "confirmed"));
}

// Answers 1.5 s late with --timeout 1: each is the camera's own, never the
// next one's. The confirming scan decides: a camera that took its change
// is confirmed though its answer was late; one that refused stays as it
// was, and its line comes last, when the scan is over.
TEST_F(CommandLineTest, LateAnswersAreCreditedToNobody) {
    // All three answer 1.5 s late, after the 1 s timeout, and B's different password makes it
    // refuse.
    startCameras(joined({cameraAt("A", 21, ",answer-delay=1.5"),
                         cameraAt("B", 22, ",answer-delay=1.5,password=other"),
                         cameraAt("C", 23, ",answer-delay=1.5")}));
    const std::string file =
        writeFile("late.csv", "mac,ip\n00:1B:00:00:00:31,10.7.0.51\n00:1B:00:00:00:32,10.7.0.52\n"
                              "00:1B:00:00:00:33,10.7.0.53\n");
    const Outcome run = netlark({"apply", file, "--id", "admin", "--timeout", "1"});
    // Status 1 because B ends as no answer.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.out,
                ElementsAre("A 00:1B:00:00:00:31 10.7.0.21 -> 10.7.0.51: changed and confirmed",
                            "C 00:1B:00:00:00:33 10.7.0.23 -> 10.7.0.53: changed and confirmed",
                            "B 00:1B:00:00:00:32 10.7.0.22 -> 10.7.0.52: no answer",
                            "2 changed and confirmed, 0 refused, 1 no answer, 0 not found, 0 "
                            "changed but not confirmed"));
    // All three requests were sent. The emulator logs the change done on A and C and the auth_fail
    // on B.
    EXPECT_THAT(changesLogged(), AllOf(SizeIs(3), ElementsAre(HasSubstr(R"("result":"done")"),
                                                              HasSubstr(R"("result":"auth_fail")"),
                                                              HasSubstr(R"("result":"done")"))));
}

} // namespace
} // namespace netlark::testing
