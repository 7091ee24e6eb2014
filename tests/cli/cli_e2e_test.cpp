// The `netlark` command line as a script runs it: a child process in the
// lab, with netlark-camsim playing the cameras. The same cases run the Windows
// build too (see command_run.h).

#include "camsim_process.h"
#include "command_run.h"
#include "tests/transport/udp_test_socket.h"
#include "transport/ports.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

/// Four cameras: two of each family, one with a password of its own and one
/// that accepts a change but goes on announcing its old addresses.
const std::vector<std::string> FLEET{
    "--camera",
    "family=linux,serial=LX-1,mac=00:1A:00:00:00:01,ip=10.5.0.21,mask=255.255.255.0,"
    "gateway=10.5.0.1,dns=10.5.0.2,web-port=8080",
    "--camera",
    "family=vxworks,serial=VX-1,mac=00:1A:00:00:00:02,ip=10.5.0.31,mask=255.255.255.0,"
    "gateway=10.5.0.1,dns=10.5.0.2",
    "--camera",
    "family=linux,serial=LX-2,mac=00:1A:00:00:00:03,ip=10.5.0.22,mask=255.255.255.0,"
    "gateway=10.5.0.1,dns=10.5.0.2,password=other",
    "--camera",
    "family=vxworks,serial=VX-STUCK,mac=00:1A:00:00:00:04,ip=10.5.0.32,mask=255.255.255.0,"
    "gateway=10.5.0.1,dns=10.5.0.2,keep-address=yes",
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("NETLARK_PASSWORD", "admin", 1);
        m_camsim = std::make_unique<CamsimProcess>(FLEET);
        ASSERT_TRUE(m_camsim->waitForLineStarting(R"({"event":"ready")", 20s))
            << m_camsim->errorOutput();
    }
    void TearDown() override { EXPECT_EQ(m_camsim->stop(), 0) << m_camsim->errorOutput(); }

    /// The requests the emulator received since the last call, one line each.
    std::vector<std::string> requestsLogged() { return m_camsim->linesUntilQuiet(300ms); }
    std::vector<std::string> changesLogged() {
        std::vector<std::string> changes;
        std::ranges::copy_if(requestsLogged(), std::back_inserter(changes), [](const auto& line) {
            return line.find(R"("op":"set_network")") != std::string::npos;
        });
        return changes;
    }

    static std::string writeFile(const std::string& text) {
        const std::string path = ::testing::TempDir() + "netlark_apply.csv";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::unique_ptr<CamsimProcess> m_camsim;
};

TEST_F(CommandLineTest, ScanListsEachCameraOnceInEveryFormat) {
    const Outcome table = runNetlark({"scan", "--timeout", "1"});
    EXPECT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(table.out.size(), 5u);
    EXPECT_THAT(table.out[0], StartsWith("Serial"));
    EXPECT_THAT(table.out[1], AllOf(StartsWith("LX-1 "), HasSubstr("10.5.0.21:8080")));
    EXPECT_THAT(table.out[4], StartsWith("VX-STUCK "));

    const Outcome csv = runNetlark({"scan", "--timeout", "1", "--format", "csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(csv.out.size(), 5u);
    EXPECT_EQ(csv.out[0], "serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,"
                          "carried_port\r");
    EXPECT_EQ(csv.out[1], "LX-1,00:1A:00:00:00:01,Linux,10.5.0.21,8080,10.5.0.1,255.255.255.0,"
                          "10.5.0.2,10.5.0.21,554\r");
    EXPECT_EQ(csv.out[3], "VX-1,00:1A:00:00:00:02,VxWorks,10.5.0.31,,10.5.0.1,255.255.255.0,"
                          "10.5.0.2,10.5.0.31,\r");

    const Outcome json = runNetlark({"scan", "--timeout", "1", "--format", "json"});
    EXPECT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(json.out.size(), 6u);
    EXPECT_EQ(json.out.front(), "[");
    EXPECT_EQ(json.out.back(), "]");
    EXPECT_THAT(json.out[3],
                AllOf(HasSubstr(R"("serial": "VX-1")"), HasSubstr(R"("web_port": null)")));
    EXPECT_THAT(changesLogged(), IsEmpty());
}

// An address left out keeps the camera's current value, and the carried
// address and port come from its announcement.
TEST_F(CommandLineTest, SetSendsTheCameraItsCurrentValuesForWhatIsLeftOut) {
    const Outcome run =
        runNetlark({"set", "--mac", "00:1a:00:00:00:01", "--ip", "10.5.0.41", "--id", "admin"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ElementsAre("LX-1 00:1A:00:00:00:01: changed"));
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

class CommandLineStatus : public CommandLineTest,
                          public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CommandLineStatus, SaysWhatHappenedInItsExitStatus) {
    const StatusCase& c = GetParam();
    const Outcome run = runNetlark(c.args);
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
                   {"set", "--mac", "00:1A:00:00:00:99", "--id", "admin"},
                   1,
                   "no camera with MAC"},
        StatusCase{"wrong password",
                   {"set", "--mac", "00:1A:00:00:00:03", "--id", "admin", "--timeout", "2"},
                   1,
                   ""}));

TEST_F(CommandLineTest, WithoutAPasswordNothingIsSent) {
    ::unsetenv("NETLARK_PASSWORD"); // and standard input is no terminal
    const Outcome run = runNetlark({"set", "--mac", "00:1A:00:00:00:01", "--id", "admin"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("NETLARK_PASSWORD"));
    EXPECT_THAT(requestsLogged(), IsEmpty()) << "not even a scan";
}

TEST_F(CommandLineTest, APortInUseIsANetworkErrorThatNamesTheWindow) {
    const UdpTestSocket window = UdpTestSocket::boundTo(REPLY_PORT);
    const Outcome run = runNetlark({"scan", "--timeout", "1"});
    EXPECT_EQ(run.status, 3);
    EXPECT_THAT(run.err, HasSubstr("Netlark window"));
}

// A file as a spreadsheet leaves it: a byte-order mark, CRLF, quoting, a
// column of notes. One camera takes its change, one refuses, one is not
// there, and one accepts but keeps its old address.
TEST_F(CommandLineTest, ApplyChangesOneCameraAtATimeAndConfirmsWithARescan) {
    const std::string file = writeFile("\xEF\xBB\xBF"
                                       "mac,ip,note\r\n"
                                       "00:1A:00:00:00:02,10.5.0.51,\"lobby, east\"\r\n"
                                       "00:1A:00:00:00:03,10.5.0.52,other password\r\n"
                                       "00:1A:00:00:00:99,10.5.0.53,gone\r\n"
                                       "00:1A:00:00:00:04,10.5.0.54,stuck\r\n");
    const Outcome run = runNetlark({"apply", file, "--id", "admin", "--timeout", "2"});

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.out,
                ElementsAre("VX-1 00:1A:00:00:00:02: changed and confirmed",
                            "LX-2 00:1A:00:00:00:03: refused: wrong ID or password",
                            "VX-STUCK 00:1A:00:00:00:04: changed, but still announces its old "
                            "addresses",
                            "00:1A:00:00:00:99: not found",
                            "1 changed and confirmed, 1 refused, 0 no answer, 1 not found, 1 "
                            "changed but not confirmed"));
    // One at a time, in the file's order, then a scan to confirm.
    const std::vector<std::string> logged = requestsLogged();
    std::vector<std::string> targets;
    for (const std::string& line : logged) {
        if (line.find(R"("op":"set_network")") != std::string::npos) {
            targets.push_back(line.substr(line.find(R"("target_mac")"), 32));
        }
    }
    EXPECT_THAT(targets, ElementsAre(R"("target_mac":"00:1A:00:00:00:02")",
                                     R"("target_mac":"00:1A:00:00:00:03")",
                                     R"("target_mac":"00:1A:00:00:00:04")"));
    EXPECT_THAT(logged.back(), HasSubstr(R"("op":"discover")"));
}

TEST_F(CommandLineTest, ADryRunSaysWhatItWouldSendAndSendsNothing) {
    const std::string file = writeFile("mac,ip,mask\n00:1A:00:00:00:01,10.5.0.61,\n");
    const Outcome run = runNetlark({"apply", file, "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ElementsAre("LX-1 00:1A:00:00:00:01: ip 10.5.0.21 -> 10.5.0.61, mask "
                                     "255.255.255.0, gateway 10.5.0.1, dns 10.5.0.2"));
    EXPECT_THAT(changesLogged(), IsEmpty());
}

TEST_F(CommandLineTest, AFileWithErrorsIsReportedLineByLineAndNothingIsSent) {
    const std::string file = writeFile("mac,ip\n00:1A:00:00:00:01,10.5.0.300\nnot-a-mac,\n");
    const Outcome run = runNetlark({"apply", file, "--id", "admin"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, AllOf(HasSubstr(file + ":2: "), HasSubstr(file + ":3: ")));
    EXPECT_THAT(requestsLogged(), IsEmpty());
}

} // namespace
} // namespace netlark::testing
