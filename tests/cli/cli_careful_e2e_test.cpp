// The command line as a careful installer meets it: Ctrl+C in the middle of
// a run, the JSON report, the undo file, hostile serials, and mistakes.

#include "child_process.h"
#include "command_line_fixture.h"

#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>
#include <thread>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// Camera `serial` at 10.9.0.`last`/24, with `more` fields.
std::vector<std::string> cameraAt(const std::string& serial, int last,
                                  const std::string& more = "") {
    return linuxCameraAt("00:1C:00:00:00:", "10.9.0.", serial, last, more);
}

std::vector<std::string> slowFleet() {
    std::vector<std::string> args;
    for (int last = 21; last <= 24; ++last) {
        const std::vector<std::string> one =
            cameraAt("SLOW-" + std::to_string(last), last, ",answer-delay=0.5");
        args.insert(args.end(), one.begin(), one.end());
    }
    return args;
}

std::string moveEveryCamera() {
    return "mac,ip\n00:1C:00:00:00:31,10.9.0.51\n00:1C:00:00:00:32,10.9.0.52\n"
           "00:1C:00:00:00:33,10.9.0.53\n00:1C:00:00:00:34,10.9.0.54\n";
}

// The signal to send and the exit status expected: 128 plus the signal number, so 130 for SIGINT,
// 143 for SIGTERM and 129 for SIGHUP.
struct SignalCase {
    const char* name;
    int signal;
    int status;
};

class Interrupted : public CommandLineTest, public ::testing::WithParamInterface<SignalCase> {};

// A signal once the second camera is asked: its answer is still awaited,
// the two cameras are confirmed, the others are not sent, and the report
// says so as each result is known, as the emulator's log does.
TEST_P(Interrupted, SendsNoFurtherRequestAndReportsWhatWasDone) {
    startCameras(slowFleet());
    const auto program = startNetlark(
        {"apply", writeFile("slow.csv", moveEveryCamera()), "--id", "admin", "--timeout", "3"});
    std::vector<std::string> changes;
    // Other log lines are skipped and only set_network requests are counted, so the signal comes
    // after the second camera has been asked.
    while (changes.size() < 2) {
        const auto line = cameras->nextLine(10s);
        ASSERT_TRUE(line.has_value()) << "the second camera was never asked";
        if (line->find(R"("op":"set_network")") != std::string::npos) {
            changes.push_back(*line);
        }
    }
    ASSERT_TRUE(signalNetlark(*program, GetParam().signal));
    std::vector<std::string> out;
    // Gathers the program's output until it ends or no line comes for 20 s.
    while (const auto line = program->nextLine(20s)) {
        out.push_back(*line);
    }
    EXPECT_EQ(program->waitExit(), GetParam().status) << program->errorOutput();
    // The two unsent cameras are reported first, since their result is known when the signal
    // comes; the two asked cameras follow once their answers and the confirming scan are in.
    EXPECT_THAT(out, ElementsAre("SLOW-23 00:1C:00:00:00:33 10.9.0.23 -> 10.9.0.53: not sent",
                                 "SLOW-24 00:1C:00:00:00:34 10.9.0.24 -> 10.9.0.54: not sent",
                                 "SLOW-21 00:1C:00:00:00:31 10.9.0.21 -> 10.9.0.51: changed and "
                                 "confirmed",
                                 "SLOW-22 00:1C:00:00:00:32 10.9.0.22 -> 10.9.0.52: changed and "
                                 "confirmed",
                                 "2 changed and confirmed, 0 refused, 0 no answer, 0 not found, 0 "
                                 "changed but not confirmed, 2 not sent"));
    EXPECT_THAT(changesLogged(), IsEmpty()) << "no request after the signal";
}

// The lambda names each instance after its signal instead of an index.
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT, 130},
                                           SignalCase{"Terminate", SIGTERM, 143},
                                           SignalCase{"HangUp", SIGHUP, 129}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second signal skips the answer awaited and the confirming scan.
TEST_F(CommandLineTest, ASecondSignalEndsTheRunAtOnce) {
    startCameras(slowFleet());
    const auto program = startNetlark(
        {"apply", writeFile("slow.csv", moveEveryCamera()), "--id", "admin", "--timeout", "3"});
    // Both signals then come while the first camera's answer is awaited.
    ASSERT_TRUE(cameras->waitForLineStarting(R"({"family":"linux","op":"set_network")", 10s));
    ASSERT_TRUE(signalNetlark(*program, SIGINT));
    // The pause lets the first signal be handled before the second arrives, so the program sees
    // two signals and not one.
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(signalNetlark(*program, SIGINT));
    std::vector<std::string> out;
    while (const auto line = program->nextLine(10s)) {
        out.push_back(*line);
    }
    EXPECT_EQ(program->waitExit(), 130);
    // One line for each of the four cameras, and the summary.
    EXPECT_THAT(out, SizeIs(5));
    // SLOW-21 was asked, so it ends as no answer; the other three were never sent.
    EXPECT_THAT(out, Contains("SLOW-21 00:1C:00:00:00:31 10.9.0.21 -> 10.9.0.51: no answer"))
        << "its answer was not awaited";
    EXPECT_THAT(out.back(), HasSubstr("3 not sent"));
}

TEST_F(CommandLineTest, ReportsInJsonForScripts) {
    startCameras([] {
        std::vector<std::string> args = cameraAt("A", 21);
        const std::vector<std::string> b = cameraAt("B", 22);
        args.insert(args.end(), b.begin(), b.end());
        return args;
    }());
    const std::string file =
        writeFile("json.csv", "mac,ip\n00:1C:00:00:00:31,10.9.0.51\n00:1C:00:00:00:32,\n"
                              "00:1C:00:00:00:99,10.9.0.53\n");
    const Outcome run =
        netlark({"apply", file, "--id", "admin", "--timeout", "2", "--format", "json"});
    // Status 1 because one row ends not_found. Runs whose cameras end confirmed or unchanged exit
    // 0 in the other tests.
    EXPECT_EQ(run.status, 1) << run.err;
    // Row 3 leaves B's ip empty, so B keeps its settings and counts as unchanged. The unknown MAC
    // has a null serial, family, before and after, since no camera gave them.
    EXPECT_THAT(
        run.out,
        ElementsAre(
            "{", "  \"cameras\": [",
            R"(    {"line": 2, "serial": "A", "mac": "00:1C:00:00:00:31", "family": "Linux", )"
            R"("before": {"ip": "10.9.0.21", "gateway": "10.9.0.1", "mask": "255.255.255.0", )"
            R"("dns": "10.9.0.1"}, "after": {"ip": "10.9.0.51", "gateway": "10.9.0.1", )"
            R"("mask": "255.255.255.0", "dns": "10.9.0.1"}, "result": "confirmed"},)",
            HasSubstr(R"("line": 3, "serial": "B")"),
            R"(    {"line": 4, "serial": null, "mac": "00:1C:00:00:00:99", "family": null, )"
            R"("before": null, "after": null, "result": "not_found"})",
            "  ],",
            R"(  "counts": {"confirmed": 1, "unchanged": 1, "refused": 0, "no_answer": 0, )"
            R"("not_confirmed": 0, "not_found": 1, "not_sent": 0},)",
            "  \"changed\": 1", "}"));
}

// The undo file keeps what the cameras had; applied, it brings them back.
TEST_F(CommandLineTest, AnUndoFileBringsTheCamerasBack) {
    startCameras(slowFleet());
    const std::string undo = ::testing::TempDir() + "netlark-undo.csv";
    // apply refuses an existing undo file, so a file left from an earlier run is removed first.
    std::remove(undo.c_str());
    const std::string file = writeFile("move.csv", "mac,ip,dns\n00:1C:00:00:00:31,10.9.0.51,\n"
                                                   "00:1C:00:00:00:32,,10.9.0.9\n");
    const Outcome moved = netlark({"apply", file, "--id", "admin", "--undo", undo});
    ASSERT_EQ(moved.status, 0) << moved.err;
    std::ifstream written(undo, std::ios::binary);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), "mac,ip,gateway,mask,dns\r\n"
                          "00:1C:00:00:00:31,10.9.0.21,10.9.0.1,255.255.255.0,10.9.0.1\r\n"
                          "00:1C:00:00:00:32,10.9.0.22,10.9.0.1,255.255.255.0,10.9.0.1\r\n");

    const Outcome again =
        netlark({"apply", writeFile("more.csv", "mac,ip\n00:1C:00:00:00:33,10.9.0.53\n"), "--id",
                 "admin", "--undo", undo});
    // Status 2, as for the other refusals made before anything is sent.
    EXPECT_EQ(again.status, 2) << "an undo file is never overwritten";
    EXPECT_THAT(again.err, HasSubstr("exists"));
    EXPECT_THAT(changesLogged(), SizeIs(2)) << "the first run's, and nothing after the refusal";

    const Outcome back = netlark({"apply", undo, "--id", "admin"});
    EXPECT_EQ(back.status, 0) << back.err;
    // The undo file sets every column, so each camera is reported by what differs from now: A's ip
    // goes back to .21, and B's dns to 10.9.0.1.
    EXPECT_THAT(back.out,
                ElementsAre("SLOW-21 00:1C:00:00:00:31 10.9.0.51 -> 10.9.0.21: changed and "
                            "confirmed",
                            "SLOW-22 00:1C:00:00:00:32 10.9.0.22, dns 10.9.0.9 -> 10.9.0.1: "
                            "changed and confirmed",
                            HasSubstr("2 changed and confirmed")));
}

// Any device on the segment can announce a camera: its serial reaches a
// spreadsheet as text and a terminal without its control characters.
TEST_F(CommandLineTest, HostileSerialsAreTextInEveryOutput) {
    startCameras([] {
        std::vector<std::string> args = cameraAt("=1+2", 21);
        // Three serials: one a spreadsheet would evaluate, one holding an ESC byte that starts a
        // terminal sequence, and one with the Latin-1 byte 0xE9.
        for (const auto& more : {cameraAt("\x1B[31mRED", 22), cameraAt("caf\xE9", 23)}) {
            args.insert(args.end(), more.begin(), more.end());
        }
        return args;
    }());
    const Outcome csv = netlark({"scan", "--timeout", "1", "--format", "csv"});
    // In the CSV the formula serial gains a leading apostrophe, the ESC byte becomes "?", and 0xE9
    // is written as the UTF-8 bytes C3 A9.
    EXPECT_THAT(csv.out, Contains(HasSubstr("'=1+2,00:1C:00:00:00:31")));
    EXPECT_THAT(csv.out, Contains(HasSubstr("?[31mRED,00:1C")));
    EXPECT_THAT(csv.out, Contains(HasSubstr("caf\xC3\xA9,00:1C")));

    std::string text;
    for (const std::string& line : csv.out) {
        text += line + "\n";
    }
    // The scan's CSV is applied unedited, so every camera must end unchanged. The line output
    // shows the serials with the same substitutions.
    const Outcome run = netlark({"apply", writeFile("hostile.csv", text), "--id", "admin"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, Contains(AllOf(HasSubstr("?[31mRED 00:1C"), HasSubstr("unchanged"))));
    EXPECT_THAT(run.out, Contains(HasSubstr("caf\xC3\xA9 00:1C")));
    EXPECT_THAT(changesLogged(), IsEmpty()) << "the quoted cells read back as they were";
}

TEST_F(CommandLineTest, AScanThatHearsNothingSaysWhereItAsked) {
    startCameras({});
    // Finding no camera is not a failure: status 0, and stderr names the UDP port the scan asked
    // on.
    const Outcome run = netlark({"scan", "--timeout", "1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, AllOf(HasSubstr("no camera answered"), HasSubstr("UDP port 1168")));
}

struct MistakeCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class Mistake : public CommandLineTest, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(Mistake, IsAnsweredClearlyAndSendsNothing) {
    const Outcome run = netlark(GetParam().args);
    // Each mistake gives status 2, and stderr must never echo the password written on the command
    // line.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("hunter2")));
}

const std::string TEMP = ::testing::TempDir();

// A password given as an option is refused with a pointer to NETLARK_PASSWORD. A directory, and
// /dev/zero, which never ends, are refused as apply files.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, Mistake,
    ::testing::Values(
        MistakeCase{
            "UnknownCommand", {"scna"}, "netlark: unknown command 'scna' (see netlark --help)"},
        MistakeCase{"APasswordAsAnOption",
                    {"set", "--mac", "00:1C:00:00:00:31", "--id", "admin", "--password=hunter2"},
                    "NETLARK_PASSWORD"},
        MistakeCase{"ADirectory", {"apply", "/tmp", "--id", "admin"}, "/tmp: is a directory"},
        MistakeCase{"AnEndlessDevice",
                    {"apply", "/dev/zero", "--id", "admin"},
                    "/dev/zero: not a CSV text file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, AFullDiskIsAnOutputError) {
    startCameras(cameraAt("A", 21));
    // Every write to /dev/full fails, and stderr goes to /dev/null. WEXITSTATUS reads the exit
    // status out of the raw value std::system returns.
    const int status = std::system((netlarkCommand() + " scan --timeout 1 > /dev/full "
                                                       "2>/dev/null")
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 4);
}

} // namespace
} // namespace netlark::testing
