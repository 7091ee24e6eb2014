#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace netlark {

/// What the status line under the list says about the list itself.
struct ListStatus {
    int cameras = 0;
    /// A scan was sent and its answers may still be arriving.
    bool scanning = false;
    /// No camera can be listed until the next scan.
    bool full = false;
    /// Of the cameras, how many went offline (a live list's rounds).
    int offline = 0;
    /// Whole seconds until the next round of a live list; nullopt when the
    /// list is not kept live.
    std::optional<int> nextScanIn = std::nullopt;
};

/// The status line: "No cameras found", "1 camera found" or "N cameras
/// found" ("Scanning...", "Scanning... N cameras found" while a scan is
/// under way; "N of M cameras shown" while a filter is set), with ", N
/// offline" when some are, then, each after "; ", that the list is full,
/// "next scan in N s" for a live list, and `selectedProblem` (see
/// problemText(); empty for none). `shown` is how many cameras a filter
/// leaves shown; nullopt while no filter is set.
std::string statusLine(const ListStatus& list, std::string_view selectedProblem,
                       std::optional<int> shown = std::nullopt);

} // namespace netlark
