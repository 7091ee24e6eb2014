#pragma once

#include "session/batch_run.h"

#include <span>
#include <string>
#include <string_view>

namespace netlark {

/// How many cameras of a batch ended each way.
struct BatchTally {
    int confirmed = 0;
    int refused = 0;
    int noAnswer = 0;
    int notConfirmed = 0;
    /// Not reached, or the request could not leave.
    int notSent = 0;

    bool operator==(const BatchTally&) const = default;
};

BatchTally tallyBatch(std::span<const BatchResult> results);

/// How a camera's change ended, as the window's Result column says it; empty
/// while the camera is not reached yet.
std::string_view batchResultText(BatchResult result);

/// The window's summary line: "N confirmed, N refused, N no answer, N not
/// confirmed", and ", N not sent" when some were not.
std::string batchSummaryText(std::span<const BatchResult> results);

} // namespace netlark
