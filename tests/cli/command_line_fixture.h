#pragma once

#include "camsim_process.h"
#include "command_run.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netlark::testing {

/// The `netlark` command line as a script runs it: a child process in the
/// lab, with netlark-camsim as another playing the cameras. The password is
/// "admin", from NETLARK_PASSWORD.
class CommandLineTest : public ::testing::Test {
protected:
    /// Starts the emulator with `args` and waits until it listens.
    void startCameras(const std::vector<std::string>& args);
    void TearDown() override;

    /// Runs the program to its end (see runNetlark()).
    static Outcome netlark(const std::vector<std::string>& args) { return runNetlark(args); }

    /// The lines the emulator logged since the last call.
    std::vector<std::string> logged();
    /// Of those, the change requests it received.
    std::vector<std::string> changesLogged();

    /// A file in the test's temporary folder holding `text`.
    static std::string writeFile(const std::string& name, const std::string& text);

    std::unique_ptr<CamsimProcess> cameras;
};

/// "--camera" and its fields, for an emulator's arguments.
std::vector<std::string> camera(const std::string& fields);

/// "--camera" for Linux camera `serial` at `network` + `last` in a /24 whose
/// gateway and DNS server are `network` + "1", its MAC `macStart` + the
/// number 10 + `last`; `more` adds fields.
std::vector<std::string> linuxCameraAt(const std::string& macStart, const std::string& network,
                                       const std::string& serial, int last,
                                       const std::string& more);

} // namespace netlark::testing
