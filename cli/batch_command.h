#pragma once

#include "session/batch_plan.h"

#include <chrono>
#include <string>
#include <vector>

namespace netlark {

/// How a command readdresses its cameras.
struct ChangeRun {
    /// The longest wait of each step: the scan that finds the cameras, each
    /// camera's answer, and the confirming scan.
    std::chrono::milliseconds timeout{5000};
    bool dryRun = false;
    /// The file the changes come from, to name in messages; empty for none.
    std::string file{};
    /// One camera named on the command line: its line alone, without a
    /// summary, and a camera that did not answer is an error message.
    bool oneCamera = false;
};

/// What `set` and `apply` share: scans until the cameras asked for have
/// answered, checks every change as the window does, then sends them one
/// camera at a time and confirms with a rescan, printing the outcome.
/// Returns the exit status.
int runChanges(const std::vector<WantedChange>& wanted, const ChangeRun& run);

} // namespace netlark
