/*
 * Turns a batch's per-job results into counts, into the text of the Result column, and into the
 * summary line built from those counts. Some results share a count: Changed and NotConfirmed both
 * count as not confirmed, and Pending, NotSent and SendFailed all count as not sent.
 */
#include "session/batch_outcome.h"

namespace netlark {

BatchTally tallyBatch(std::span<const BatchResult> results) {
    BatchTally tally;
    for (const BatchResult result : results) {
        switch (result) {
        case BatchResult::Confirmed:
            ++tally.confirmed;
            break;
        case BatchResult::Unchanged:
            ++tally.unchanged;
            break;
        case BatchResult::Refused:
            ++tally.refused;
            break;
        case BatchResult::NoAnswer:
            ++tally.noAnswer;
            break;
        // An accepted change that has not yet been seen with its new addresses is still not
        // confirmed, so Changed counts here.
        case BatchResult::Changed:
        case BatchResult::NotConfirmed:
            ++tally.notConfirmed;
            break;
        case BatchResult::NotFound:
            ++tally.notFound;
            break;
        // Pending counts here too, so a tally taken during a run shows cameras not reached yet as
        // not sent.
        case BatchResult::Pending:
        case BatchResult::NotSent:
        case BatchResult::SendFailed:
            ++tally.notSent;
            break;
        }
    }
    return tally;
}

std::string_view batchResultText(BatchResult result) {
    switch (result) {
    case BatchResult::Confirmed:
        return "confirmed";
    case BatchResult::Unchanged:
        return "unchanged";
    case BatchResult::Changed:
        return "changed";
    case BatchResult::NotConfirmed:
        return "changed, not confirmed";
    case BatchResult::Refused:
        return "refused: wrong ID or password";
    case BatchResult::NoAnswer:
        return "no answer";
    case BatchResult::NotFound:
        return "not found";
    case BatchResult::SendFailed:
        return "not sent: sendto error";
    case BatchResult::NotSent:
        return "not sent";
    case BatchResult::Pending:
        return "";
    }
    // Reached only for a value outside the enumerators, since the switch covers each of them.
    return "";
}

std::string batchSummaryText(std::span<const BatchResult> results) {
    const BatchTally tally = tallyBatch(results);
    // The first four counts always appear, even when zero, and notFound is not in the line. For
    // example, Confirmed, Confirmed, NotSent gives "2 confirmed, 0 refused, 0 no answer, 0 not
    // confirmed, 1 not sent".
    std::string summary = std::to_string(tally.confirmed) + " confirmed, " +
                          std::to_string(tally.refused) + " refused, " +
                          std::to_string(tally.noAnswer) + " no answer, " +
                          std::to_string(tally.notConfirmed) + " not confirmed";
    if (tally.notSent != 0) {
        summary += ", " + std::to_string(tally.notSent) + " not sent";
    }
    if (tally.unchanged != 0) {
        summary += ", " + std::to_string(tally.unchanged) + " unchanged";
    }
    return summary;
}

} // namespace netlark
