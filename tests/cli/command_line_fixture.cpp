/*
 * Helpers behind the CommandLineTest fixture. startCameras sets the password and launches the
 * emulator, blocking until it reports ready. logged and changesLogged drain the emulator's output,
 * and TearDown stops it and expects exit status 0. logged and changesLogged dereference cameras,
 * so a test must call startCameras first.
 */
#include "command_line_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace netlark::testing {

using namespace std::chrono_literals;

void CommandLineTest::startCameras(const std::vector<std::string>& args) {
    ::setenv("NETLARK_PASSWORD", "admin", 1);
    cameras = std::make_unique<CamsimProcess>(args);
    // Waits up to 20 seconds for the ready event. An ASSERT failure returns only from this helper.
    ASSERT_TRUE(cameras->waitForLineStarting(R"({"event":"ready")", 20s)) << cameras->errorOutput();
}

void CommandLineTest::TearDown() {
    // Tests that never started cameras skip the stop check.
    if (cameras) {
        EXPECT_EQ(cameras->stop(), 0) << cameras->errorOutput();
    }
}

std::vector<std::string> CommandLineTest::logged() {
    // Collects lines until 300 ms pass with none new.
    return cameras->linesUntilQuiet(300ms);
}

std::vector<std::string> CommandLineTest::changesLogged() {
    std::vector<std::string> changes;
    std::ranges::copy_if(logged(), std::back_inserter(changes), [](const std::string& line) {
        return line.find(R"("op":"set_network")") != std::string::npos;
    });
    return changes;
}

std::string CommandLineTest::writeFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    // Binary mode with truncation writes the bytes exactly, so a byte-order mark and CRLF line
    // ends survive.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

std::vector<std::string> camera(const std::string& fields) {
    return {"--camera", fields};
}

std::vector<std::string> linuxCameraAt(const std::string& macStart, const std::string& network,
                                       const std::string& serial, int last,
                                       const std::string& more) {
    return camera("family=linux,serial=" + serial + ",mac=" + macStart + std::to_string(10 + last) +
                  ",ip=" + network + std::to_string(last) +
                  ",mask=255.255.255.0,gateway=" + network + "1,dns=" + network + "1" + more);
}

} // namespace netlark::testing
