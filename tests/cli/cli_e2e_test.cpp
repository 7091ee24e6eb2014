// The `netlark` command line as a script runs it: a child process in the
// lab, with netlark-camsim playing the cameras.

#include "command_line_fixture.h"
#include "tests/transport/udp_test_socket.h"
#include "transport/ports.h"

#include <algorithm>
#include <cctype>
#include <gmock/gmock.h>

namespace netlark::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

std::vector<std::string> fleet() {
    std::vector<std::string> args;
    for (const char* fields :
         {"family=linux,serial=LX-1,mac=00:1A:00:00:00:01,ip=10.5.0.21,mask=255.255.255.0,"
          "gateway=10.5.0.1,dns=10.5.0.2,web-port=8080",
          "family=vxworks,serial=VX-1,mac=00:1A:00:00:00:02,ip=10.5.0.31,mask=255.255.255.0,"
          "gateway=10.5.0.1,dns=10.5.0.2",
          "family=linux,serial=LX-2,mac=00:1A:00:00:00:03,ip=10.5.0.22,mask=255.255.255.0,"
          "gateway=10.5.0.1,dns=10.5.0.2,password=other",
          "family=vxworks,serial=VX-STUCK,mac=00:1A:00:00:00:04,ip=10.5.0.32,mask=255.255.255.0,"
          "gateway=10.5.0.1,dns=10.5.0.2,keep-address=yes"}) {
        std::ranges::copy(camera(fields), std::back_inserter(args));
    }
    return args;
}

/// Four cameras: two of each family, one with a password of its own and one
/// that accepts a change but goes on announcing its old addresses.
class FleetTest : public CommandLineTest {
protected:
    void SetUp() override { startCameras(fleet()); }
};

TEST_F(FleetTest, ScanListsEachCameraOnceInEveryFormat) {
    const Outcome table = netlark({"scan", "--timeout", "1"});
    EXPECT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(table.out.size(), 5u);
    EXPECT_THAT(table.out[0], StartsWith("Serial"));
    EXPECT_THAT(table.out[1], AllOf(StartsWith("LX-1 "), HasSubstr("10.5.0.21:8080")));
    EXPECT_THAT(table.out[4], StartsWith("VX-STUCK "));

    const Outcome csv = netlark({"scan", "--timeout", "1", "--format", "csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(csv.out.size(), 5u);
    EXPECT_EQ(csv.out[0], "serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,"
                          "carried_port\r");
    EXPECT_EQ(csv.out[1], "LX-1,00:1A:00:00:00:01,Linux,10.5.0.21,8080,10.5.0.1,255.255.255.0,"
                          "10.5.0.2,10.5.0.21,554\r");
    EXPECT_EQ(csv.out[3], "VX-1,00:1A:00:00:00:02,VxWorks,10.5.0.31,,10.5.0.1,255.255.255.0,"
                          "10.5.0.2,10.5.0.31,\r");

    const Outcome json = netlark({"scan", "--timeout", "1", "--format", "json"});
    EXPECT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(json.out.size(), 6u);
    EXPECT_EQ(json.out.front(), "[");
    EXPECT_EQ(json.out.back(), "]");
    EXPECT_THAT(json.out[3],
                AllOf(HasSubstr(R"("serial": "VX-1")"), HasSubstr(R"("web_port": null)")));
    EXPECT_THAT(changesLogged(), IsEmpty());
}

// An address left out keeps the camera's current value, and the carried
// address and port come from its announcement; a scan then confirms it.
TEST_F(FleetTest, SetSendsTheCameraItsCurrentValuesForWhatIsLeftOut) {
    const Outcome run =
        netlark({"set", "--mac", "00:1a:00:00:00:01", "--ip", "10.5.0.41", "--id", "admin"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(
        run.out,
        ElementsAre("LX-1 00:1A:00:00:00:01 10.5.0.21 -> 10.5.0.41: changed and confirmed"));
    EXPECT_THAT(changesLogged(),
                ElementsAre(AllOf(HasSubstr(R"("ip":"10.5.0.41","mask":"255.255.255.0",)"
                                            R"("gateway":"10.5.0.1","dns":"10.5.0.2")"),
                                  HasSubstr(R"("carried":"10.5.0.21","carried_port":554)"),
                                  HasSubstr(R"("result":"done")"))));
}

struct StatusCase {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* message; // on stderr
};

class CommandLineStatus : public FleetTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CommandLineStatus, SaysWhatHappenedInItsExitStatus) {
    const StatusCase& c = GetParam();
    const Outcome run = netlark(c.args);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.what;
    if (c.status == 2) {
        EXPECT_THAT(changesLogged(), IsEmpty()) << "nothing is sent after a usage error";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineStatus,
    ::testing::Values(
        StatusCase{"bad option", {"scan", "--colour"}, 2, "unknown option"},
        StatusCase{"bad address",
                   {"set", "--mac", "00:1A:00:00:00:01", "--ip", "10.5.0", "--id", "admin"},
                   2,
                   "dotted address"},
        StatusCase{"mask not contiguous",
                   {"set", "--mac", "00:1A:00:00:00:01", "--mask", "255.0.255.0", "--id", "admin"},
                   2,
                   "Subnet Mask"},
        StatusCase{"missing --id", {"set", "--mac", "00:1A:00:00:00:01"}, 2, "--id is required"},
        StatusCase{"unknown camera",
                   {"set", "--mac", "00:1A:00:00:00:99", "--id", "admin", "--timeout", "1"},
                   1,
                   "no camera with MAC"},
        StatusCase{"wrong password",
                   {"set", "--mac", "00:1A:00:00:00:03", "--ip", "10.5.0.42", "--id", "admin",
                    "--timeout", "2"},
                   1,
                   ""},
        // Nothing changes, so nothing is sent, and the camera is as asked.
        StatusCase{"unchanged",
                   {"set", "--mac", "00:1A:00:00:00:03", "--id", "admin", "--timeout", "1"},
                   0,
                   ""}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST_F(FleetTest, WithoutAPasswordNothingIsSent) {
    ::unsetenv("NETLARK_PASSWORD"); // and standard input is no terminal
    const Outcome run = netlark({"set", "--mac", "00:1A:00:00:00:01", "--id", "admin"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("NETLARK_PASSWORD"));
    EXPECT_THAT(logged(), IsEmpty()) << "not even a scan";
}

TEST_F(FleetTest, APortInUseIsANetworkErrorThatNamesTheWindow) {
    const UdpTestSocket window = UdpTestSocket::boundTo(REPLY_PORT);
    const Outcome run = netlark({"scan", "--timeout", "1"});
    EXPECT_EQ(run.status, 3);
    EXPECT_THAT(run.err, HasSubstr("Netlark window"));
}

// A file as a spreadsheet leaves it: a byte-order mark, CRLF, quoting, a
// column of notes. One camera takes its change, one refuses, one is not
// there, and one accepts but keeps its old address; each has the password
// of its own row.
TEST_F(FleetTest, ApplyChangesOneCameraAtATimeAndConfirmsWithARescan) {
    const std::string file = writeFile("apply.csv", "\xEF\xBB\xBF"
                                                    "mac,ip,password,note\r\n"
                                                    "00:1A:00:00:00:02,10.5.0.51,admin,\"lobby, "
                                                    "east\"\r\n"
                                                    "00:1A:00:00:00:03,10.5.0.52,wrong,other\r\n"
                                                    "00:1A:00:00:00:99,10.5.0.53,admin,gone\r\n"
                                                    "00:1A:00:00:00:04,10.5.0.54,admin,stuck\r\n");
    const Outcome run = netlark({"apply", file, "--id", "admin", "--timeout", "2"});

    EXPECT_EQ(run.status, 1) << run.err;
    // Each line as soon as its result is final: a camera not found at once,
    // a refusal when it comes, the changes after the confirming scan.
    EXPECT_THAT(run.out,
                ElementsAre("00:1A:00:00:00:99: not found",
                            "LX-2 00:1A:00:00:00:03 10.5.0.22 -> 10.5.0.52: refused: wrong ID or "
                            "password",
                            "VX-1 00:1A:00:00:00:02 10.5.0.31 -> 10.5.0.51: changed and confirmed",
                            "VX-STUCK 00:1A:00:00:00:04 10.5.0.32 -> 10.5.0.54: changed, but still "
                            "announces its old addresses",
                            "1 changed and confirmed, 1 refused, 0 no answer, 1 not found, 1 "
                            "changed but not confirmed"));
    // One at a time, in the file's order, then a scan to confirm.
    const std::vector<std::string> lines = logged();
    std::vector<std::string> targets;
    for (const std::string& line : lines) {
        if (line.find(R"("op":"set_network")") != std::string::npos) {
            targets.push_back(line.substr(line.find(R"("target_mac")"), 32));
        }
    }
    EXPECT_THAT(targets, ElementsAre(R"("target_mac":"00:1A:00:00:00:02")",
                                     R"("target_mac":"00:1A:00:00:00:03")",
                                     R"("target_mac":"00:1A:00:00:00:04")"));
    EXPECT_THAT(lines.back(), HasSubstr(R"("op":"discover")"));
}

TEST_F(FleetTest, ADryRunSaysWhatItWouldSendAndSendsNothing) {
    const std::string file =
        writeFile("dry.csv", "mac,ip,mask\n00:1A:00:00:00:01,10.5.0.61,\n00:1A:00:00:00:02,,\n");
    const Outcome run = netlark({"apply", file, "--dry-run", "--id", "admin"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ElementsAre("LX-1 00:1A:00:00:00:01 10.5.0.21 -> 10.5.0.61: would change",
                                     "VX-1 00:1A:00:00:00:02 10.5.0.31: unchanged",
                                     "1 would change, 1 unchanged, 0 not found"));
    EXPECT_THAT(changesLogged(), IsEmpty());
}

// A dry run checks all that the real run would.
TEST_F(FleetTest, ADryRunWithoutAnIdIsRefused) {
    const std::string file = writeFile("dry.csv", "mac,ip\n00:1A:00:00:00:01,10.5.0.61\n");
    const Outcome run = netlark({"apply", file, "--dry-run"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("no admin ID"));
}

TEST_F(FleetTest, AFileWithErrorsIsReportedLineByLineAndNothingIsSent) {
    const std::string file =
        writeFile("errors.csv", "mac,ip\n00:1A:00:00:00:01,10.5.0.300\nnot-a-mac,\n");
    const Outcome run = netlark({"apply", file, "--id", "admin"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, AllOf(HasSubstr(file + ":2: "), HasSubstr(file + ":3: ")));
    EXPECT_THAT(logged(), IsEmpty());
}

} // namespace
} // namespace netlark::testing
