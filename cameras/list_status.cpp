/*
 * Composes the status line under the camera list. countLine() picks the leading count phrase from
 * the scanning flag and the filter count. statusLine() then appends the offline count, the
 * full-list note, the next-scan time and the selection's problem, always in that order.
 */
#include "cameras/list_status.h"

namespace netlark {

namespace {

std::string camerasFound(int cameras) {
    // Only exactly one camera is singular. countLine() never passes zero, since it words that case
    // itself.
    return cameras == 1 ? "1 camera found" : std::to_string(cameras) + " cameras found";
}

std::string countLine(const ListStatus& list, std::optional<int> shown) {
    // A set filter takes precedence over the other wordings, so an empty list with a filter reads
    // "0 of 0 cameras shown".
    if (shown) {
        const std::string count =
            std::to_string(*shown) + " of " + std::to_string(list.cameras) + " cameras shown";
        return list.scanning ? "Scanning... " + count : count;
    }
    if (!list.scanning) {
        return list.cameras == 0 ? "No cameras found" : camerasFound(list.cameras);
    }
    // For example, a scan under way with 3 cameras already heard gives "Scanning... 3 cameras
    // found".
    return list.cameras == 0 ? "Scanning..." : "Scanning... " + camerasFound(list.cameras);
}

} // namespace

std::string statusLine(const ListStatus& list, std::string_view selectedProblem,
                       std::optional<int> shown) {
    std::string line = countLine(list, shown);
    // The offline count joins the count with a comma, while every later note is joined with "; ".
    if (list.offline > 0) {
        line += ", " + std::to_string(list.offline) + " offline";
    }
    if (list.full) {
        line += "; the list is full: others are listed after a rescan";
    }
    if (list.nextScanIn) {
        line += "; next scan in " + std::to_string(*list.nextScanIn) + " s";
    }
    if (!selectedProblem.empty()) {
        line += "; ";
        line += selectedProblem;
    }
    return line;
}

} // namespace netlark
