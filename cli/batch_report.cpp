#include "cli/batch_report.h"

#include "session/batch_outcome.h"

namespace netlark {

std::string resultText(BatchResult result) {
    switch (result) {
    case BatchResult::Confirmed:
        return "changed and confirmed";
    case BatchResult::NotConfirmed:
        return "changed, but still announces its old addresses";
    case BatchResult::Pending:
        return "not sent";
    default:
        return std::string(batchResultText(result));
    }
}

std::string cameraLine(const CameraRow& camera, std::string_view what) {
    return std::string(camera.text(COLUMN_SERIAL)) + " " + std::string(camera.text(COLUMN_MAC)) +
           ": " + std::string(what);
}

std::string batchSummary(const std::vector<BatchResult>& results, int notFound) {
    const BatchTally tally = tallyBatch(results);
    std::string summary = std::to_string(tally.confirmed) + " changed and confirmed, " +
                          std::to_string(tally.refused) + " refused, " +
                          std::to_string(tally.noAnswer) + " no answer, " +
                          std::to_string(notFound) + " not found, " +
                          std::to_string(tally.notConfirmed) + " changed but not confirmed";
    if (tally.notSent != 0) {
        summary += ", " + std::to_string(tally.notSent) + " not sent";
    }
    return summary;
}

} // namespace netlark
