#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace netlark {

/// A message caused by received traffic, waiting for its box.
struct TrafficReport {
    std::string text;
    /// Rescan once the box has been dismissed (a Linux camera took the
    /// change this program asked for, so the list is stale).
    bool rescanAfter = false;

    bool operator==(const TrafficReport&) const = default;
};

/// Decides which messages received traffic gets to show, one box at a time,
/// so that a flood of datagrams never piles up boxes the user must dismiss.
///
/// A stray report (anything the network sends unasked) is dropped while a
/// box of the same text shows or waits, and for a pause after such a box
/// was dismissed; a single stray datagram still gets its box. The answer to
/// a request the user sent is never dropped: it is the user's own action
/// reported. Reports of different texts keep their arrival order.
class TrafficReports {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds REPEAT_PAUSE{5};

    explicit TrafficReports(Clock::duration repeatPause = REPEAT_PAUSE);

    /// Received traffic would show `text` at `now`. False when it is dropped.
    bool addStray(std::string_view text, Clock::time_point now);
    /// The answer to a request the user sent: always gets a box.
    void addAnswer(TrafficReport report);

    /// The report whose box should open now; nullopt while a box shows or
    /// when nothing waits. The report counts as shown from here on.
    std::optional<TrafficReport> showNext();
    /// The box showNext() gave was dismissed at `now`.
    void dismissed(Clock::time_point now);

    bool showing() const { return m_shown.has_value(); }

private:
    bool waitingOrShown(std::string_view text) const;
    bool dismissedLately(std::string_view text, Clock::time_point now);

    Clock::duration m_repeatPause;
    std::deque<TrafficReport> m_waiting;
    std::optional<TrafficReport> m_shown;
    /// When each text's last box was dismissed, kept while its pause runs.
    std::map<std::string, Clock::time_point, std::less<>> m_dismissedAt;
};

} // namespace netlark
