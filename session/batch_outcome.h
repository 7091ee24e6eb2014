#pragma once

#include "session/batch_run.h"

#include <span>
#include <string>
#include <string_view>

namespace netlark {

/// How many cameras of a batch ended each way.
struct BatchTally {
    int confirmed = 0;
    /// Nothing to change, so nothing was sent: as good as confirmed.
    int unchanged = 0;
    int refused = 0;
    int noAnswer = 0;
    /// Accepted, but not seen with the new addresses (or not looked for).
    int notConfirmed = 0;
    int notFound = 0;
    /// Not reached, or the request could not leave.
    int notSent = 0;

    bool operator==(const BatchTally&) const = default;
};

BatchTally tallyBatch(std::span<const BatchResult> results);

/// How a camera's change stands, as the window's Result column says it;
/// empty while the camera is not reached yet.
std::string_view batchResultText(BatchResult result);

/// The window's summary line: "N confirmed, N refused, N no answer, N not
/// confirmed", then ", N not sent" and ", N unchanged" when there are any.
std::string batchSummaryText(std::span<const BatchResult> results);

} // namespace netlark
