/*
 * Queues messages caused by received traffic. Stray texts are dropped while the same text waits or
 * is shown, or within the repeat pause after it was dismissed; answers are always queued. At most
 * one report is shown at a time, and dismissing it records the time for its text.
 */
#include "session/traffic_reports.h"

#include <algorithm>
#include <utility>

namespace netlark {

TrafficReports::TrafficReports(Clock::duration repeatPause) : m_repeatPause(repeatPause) {}

bool TrafficReports::addStray(std::string_view text, Clock::time_point now) {
    // With a 5 s pause and a box dismissed at t, the same stray text is dropped until t+5 s.
    if (waitingOrShown(text) || dismissedLately(text, now)) {
        return false;
    }
    m_waiting.push_back({std::string(text), false});
    return true;
}

void TrafficReports::addAnswer(TrafficReport report) {
    m_waiting.push_back(std::move(report));
}

std::optional<TrafficReport> TrafficReports::showNext() {
    if (m_shown || m_waiting.empty()) {
        return std::nullopt;
    }
    m_shown = std::move(m_waiting.front());
    m_waiting.pop_front();
    return m_shown;
}

void TrafficReports::dismissed(Clock::time_point now) {
    if (m_shown) {
        // A repeated text's dismissal overwrites the old time, which restarts its pause.
        m_dismissedAt.insert_or_assign(std::move(m_shown->text), now);
        m_shown.reset();
    }
}

bool TrafficReports::waitingOrShown(std::string_view text) const {
    return (m_shown && m_shown->text == text) ||
           std::ranges::any_of(m_waiting,
                               [&](const TrafficReport& report) { return report.text == text; });
}

bool TrafficReports::dismissedLately(std::string_view text, Clock::time_point now) {
    // Pauses that have run out are forgotten, so the map holds only the few
    // texts dismissed in the last moments.
    std::erase_if(m_dismissedAt,
                  [&](const auto& entry) { return now - entry.second >= m_repeatPause; });
    return m_dismissedAt.contains(text);
}

} // namespace netlark
