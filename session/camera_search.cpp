/*
 * Shrinks a set of wanted MACs as cameras are found, and ends the search SETTLE after the last one
 * is found, or at the deadline if that comes first.
 */
#include "session/camera_search.h"

#include <algorithm>

namespace netlark {

CameraSearch::CameraSearch(const std::vector<MacAddress>& wanted, Clock::time_point now,
                           Clock::time_point deadline)
    : m_missing(wanted.begin(), wanted.end()), m_deadline(deadline) {
    if (m_missing.empty()) {
        m_allFoundAt = now;
    }
}

void CameraSearch::found(const MacAddress& mac, Clock::time_point now) {
    // Unwanted or repeated MACs erase nothing.
    if (m_missing.erase(mac) != 0 && m_missing.empty()) {
        m_allFoundAt = now;
    }
}

CameraSearch::Clock::time_point CameraSearch::end() const {
    return m_allFoundAt ? std::min(m_deadline, *m_allFoundAt + SETTLE) : m_deadline;
}

} // namespace netlark
