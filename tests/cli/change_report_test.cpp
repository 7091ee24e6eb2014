/*
 * Tests the pieces that report and record an apply run. jsonReport gives each camera a result key
 * and sums counts and changes. writeUndoFile saves, as CSV, the settings a run is about to change,
 * and nameWithoutReplacing gives a finished file its name only while that name is free. Two jobs
 * built from the samples serve throughout: one moves the Linux camera to a new IP, the other
 * leaves the VxWorks camera as it is.
 */
#include "cli/change_report.h"
#include "cli/file_naming.h"
#include "cli/undo_file.h"
#include "tests/cameras/sample_cameras.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace netlark {
namespace {

/// The Linux sample (LX-0001 at 10.0.0.5) given 10.0.0.50, from line 2.
BatchJob moved() {
    const Camera camera = cameraOf(samples::linuxAnnouncement());
    NetworkSettings settings = camera.settings;
    settings.ip = {10, 0, 0, 50};
    // The order pairs the camera as found with settings that differ only in ip.
    return {2, camera.mac, ChangeOrder{camera, settings, "admin", "secret", 0}};
}

BatchJob unchanged() {
    const Camera camera = cameraOf(samples::vxworksAnnouncement());
    // The new settings equal the current ones, so this job changes nothing.
    return {3, camera.mac, ChangeOrder{camera, camera.settings, "admin", "secret", 0}};
}

struct KeyCase {
    BatchResult result;
    bool dryRun;
    std::string key;
};

class JsonResultKey : public ::testing::TestWithParam<KeyCase> {};

// Scripts read these keys: one per way a camera can end.
TEST_P(JsonResultKey, NamesTheResult) {
    // Every case reports the same moved job, so only the result varies.
    const std::string report =
        jsonReport(std::vector{moved()}, std::vector{GetParam().result}, GetParam().dryRun);
    EXPECT_NE(report.find("\"result\": \"" + GetParam().key + "\""), std::string::npos) << report;
}

// Several results share a key: Changed and NotConfirmed both give not_confirmed, NotSent and
// SendFailed both give not_sent, and Pending, in a dry run, gives would_change.
INSTANTIATE_TEST_SUITE_P(Results, JsonResultKey,
                         ::testing::Values(KeyCase{BatchResult::Confirmed, false, "confirmed"},
                                           KeyCase{BatchResult::Unchanged, false, "unchanged"},
                                           KeyCase{BatchResult::Refused, false, "refused"},
                                           KeyCase{BatchResult::NoAnswer, false, "no_answer"},
                                           KeyCase{BatchResult::NotConfirmed, false,
                                                   "not_confirmed"},
                                           KeyCase{BatchResult::Changed, false, "not_confirmed"},
                                           KeyCase{BatchResult::NotFound, false, "not_found"},
                                           KeyCase{BatchResult::NotSent, false, "not_sent"},
                                           KeyCase{BatchResult::SendFailed, false, "not_sent"},
                                           KeyCase{BatchResult::Pending, true, "would_change"}));

TEST(JsonReport, CountsEachResultAndWhatChanged) {
    const std::string report =
        jsonReport(std::vector{moved(), unchanged()},
                   std::vector{BatchResult::Confirmed, BatchResult::Unchanged}, false);
    // Counts list all seven keys, zeros included, and "changed" is 1 because the unchanged job
    // adds nothing to it.
    EXPECT_NE(report.find(R"("counts": {"confirmed": 1, "unchanged": 1, "refused": 0, )"
                          R"("no_answer": 0, "not_confirmed": 0, "not_found": 0, "not_sent": 0})"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\"changed\": 1\n"), std::string::npos) << report;
}

TEST(UndoFile, KeepsTheSettingsOfTheCamerasAboutToChangeAndNeverOverwrites) {
    const std::string path = ::testing::TempDir() + "undo-test.csv";
    // writeUndoFile refuses an existing path, so a file left from an earlier run would fail the
    // first call.
    std::filesystem::remove(path);
    EXPECT_EQ(writeUndoFile(path, std::vector{moved(), unchanged()}), std::nullopt);
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "mac,ip,gateway,mask,dns\r\n"
                          "00:1A:A0:BC:DE:FF,10.0.0.5,10.0.0.1,255.255.254.0,10.0.0.2\r\n");
    // The result is an optional message, empty on success.
    EXPECT_EQ(writeUndoFile(path, std::vector{moved()}), path + " exists: it is not overwritten");
    // A missing folder also gives a message; EXPECT_TRUE checks only that one is there.
    EXPECT_TRUE(
        writeUndoFile(::testing::TempDir() + "no-such-folder/undo.csv", std::vector{moved()}));
}

std::string contentOf(const std::string& path) {
    std::stringstream text;
    // Read in binary so the content is compared byte for byte.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The last step of writing the undo file: a file that took the name after
// the undo file's first look is kept as it is.
TEST(UndoFile, TakesItsNameOnlyWhileItIsFree) {
    const std::string from = ::testing::TempDir() + "undo-partial.csv";
    const std::string to = ::testing::TempDir() + "undo-named.csv";
    std::ofstream(from, std::ios::binary | std::ios::trunc) << "new";
    std::ofstream(to, std::ios::binary | std::ios::trunc) << "old";
    // With the name taken, the call returns file_exists and neither file changes.
    EXPECT_EQ(nameWithoutReplacing(from, to), std::errc::file_exists);
    EXPECT_EQ(contentOf(to), "old");
    EXPECT_EQ(contentOf(from), "new");

    std::filesystem::remove(to);
    // Once the name is free the call returns no error, and the file moves: its content is at the
    // new name and the old path is gone.
    EXPECT_FALSE(nameWithoutReplacing(from, to));
    EXPECT_EQ(contentOf(to), "new");
    EXPECT_FALSE(std::filesystem::exists(from));
}

} // namespace
} // namespace netlark
