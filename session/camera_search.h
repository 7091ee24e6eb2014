#pragma once

#include "protocol/addresses.h"

#include <chrono>
#include <optional>
#include <set>
#include <vector>

namespace netlark {

/// Listening for the cameras a run will change. It ends when every one of
/// them has answered, and a moment more, so that the announcements of the
/// other cameras on the segment, which answer the same requests, are in
/// for the address checks; or when its time is up.
class CameraSearch {
public:
    using Clock = std::chrono::steady_clock;
    /// How long the search goes on after the last camera it wants answered.
    static constexpr std::chrono::milliseconds SETTLE{250};

    /// Looks for `wanted` from `now` until `deadline` at the latest.
    CameraSearch(const std::vector<MacAddress>& wanted, Clock::time_point now,
                 Clock::time_point deadline);

    /// A camera with this MAC address is listed.
    void found(const MacAddress& mac, Clock::time_point now);
    /// When the search ends, unless more cameras are found before.
    Clock::time_point end() const;

private:
    std::set<MacAddress> m_missing;
    Clock::time_point m_deadline;
    std::optional<Clock::time_point> m_allFoundAt;
};

} // namespace netlark
