#pragma once

#include "cli/command_options.h"

namespace netlark {

// Each command prints its results on standard output and its messages on
// standard error, and returns its exit status (see exit_status.h).

int runScan(const ScanOptions& options);
/// `scan --watch`: keeps scanning and prints each camera's news as it comes.
int runWatch(const ScanOptions& options);
int runSet(const SetOptions& options);
int runApply(const ApplyOptions& options);

} // namespace netlark
