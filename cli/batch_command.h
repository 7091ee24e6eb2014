#pragma once

#include "cli/command_options.h"
#include "session/batch_plan.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace netlark {

/// How a command readdresses its cameras.
struct ChangeRun {
    /// The longest wait of each step: the scan that finds the cameras, each
    /// camera's answer, and the confirming scan.
    std::chrono::milliseconds timeout{5000};
    bool dryRun = false;
    ReportFormat format = ReportFormat::Text;
    /// Where to keep the settings of the cameras about to change.
    std::optional<std::string> undoFile{};
    /// The file the changes come from, to name in messages; empty for none.
    std::string file{};
    /// One camera named on the command line: no summary, and a camera that
    /// did not answer is an error message.
    bool oneCamera = false;
};

/// What `set` and `apply` share: scans until the cameras asked for have
/// answered, checks every change as the window does, keeps the undo file,
/// then sends the changes one camera at a time and confirms them with a
/// rescan, reporting each result as it is known. SIGINT, SIGTERM and SIGHUP
/// stop it in good order. Returns the exit status.
int runChanges(const std::vector<WantedChange>& wanted, const ChangeRun& run);

} // namespace netlark
