#pragma once

#include <string>
#include <vector>

namespace netlark::testing {

/// What one run of the command line left.
struct Outcome {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

/// Runs the command line under test with `args` as a child process and
/// waits for its end: this build's netlark, or the program that
/// NETLARK_E2E_PROGRAM names (netlark.exe) started through
/// NETLARK_E2E_LAUNCHER (wine), so the same cases cover both systems.
Outcome runNetlark(const std::vector<std::string>& args);

} // namespace netlark::testing
