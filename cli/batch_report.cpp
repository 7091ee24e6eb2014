#include "cli/batch_report.h"

#include <algorithm>

namespace netlark {

std::string resultText(BatchResult result) {
    switch (result) {
    case BatchResult::Confirmed:
        return "changed and confirmed";
    case BatchResult::Changed:
        return "changed";
    case BatchResult::NotConfirmed:
        return "changed, but still announces its old addresses";
    case BatchResult::Refused:
        return "refused: wrong ID or password";
    case BatchResult::NoAnswer:
        return "no answer";
    case BatchResult::SendFailed:
        return "not sent: sendto error";
    case BatchResult::NotSent:
    case BatchResult::Pending:
        return "not sent";
    }
    return "not sent";
}

std::string cameraLine(const CameraRow& camera, std::string_view what) {
    return std::string(camera.text(COLUMN_SERIAL)) + " " + std::string(camera.text(COLUMN_MAC)) +
           ": " + std::string(what);
}

std::string batchSummary(const std::vector<BatchResult>& results, int notFound) {
    const auto count = [&](std::initializer_list<BatchResult> kinds) {
        return std::to_string(std::ranges::count_if(results, [&](BatchResult result) {
            return std::ranges::find(kinds, result) != kinds.end();
        }));
    };
    std::string summary = count({BatchResult::Confirmed}) + " changed and confirmed, " +
                          count({BatchResult::Refused}) + " refused, " +
                          count({BatchResult::NoAnswer}) + " no answer, " +
                          std::to_string(notFound) + " not found, " +
                          count({BatchResult::NotConfirmed}) + " changed but not confirmed";
    const std::string notSent =
        count({BatchResult::SendFailed, BatchResult::NotSent, BatchResult::Pending});
    if (notSent != "0") {
        summary += ", " + notSent + " not sent";
    }
    return summary;
}

} // namespace netlark
