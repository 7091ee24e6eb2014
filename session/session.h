#pragma once

#include "cameras/received_datagram.h"
#include "session/awaited_answers.h"
#include "session/traffic_reports.h"
#include "transport/receive_event.h"

#include <chrono>
#include <optional>

namespace netlark {

/// A camera to list, heard on an adapter.
struct CameraHeard {
    CameraRow row;
    unsigned arrivalInterface = 0;
};

/// The run as the window drives it, without the window: what each received
/// event means, which messages received traffic may show and when, the
/// change answers a scan is owed, and when a rescan follows. It does no I/O
/// and reads no clock: it is handed each event and the time, and answers
/// with what to do.
class Session {
public:
    using Clock = TrafficReports::Clock;

    explicit Session(Clock::duration repeatPause = TrafficReports::REPEAT_PAUSE);

    /// A scan is about to be sent: answers to changes sent before it no
    /// longer make the list stale.
    void scanStarting();
    /// A change request left for a camera of that family.
    void changeSent(bool linuxFamily);

    /// A received event at `now`. A camera to list comes back; a message
    /// it causes waits for nextReport().
    std::optional<CameraHeard> received(const ReceiveEvent& event, Clock::time_point now);

    /// The message whose box should open now: none while a box shows.
    std::optional<TrafficReport> nextReport();
    /// The box nextReport() gave was dismissed at `now`: true when a rescan
    /// follows (a Linux camera accepted a change of this scan).
    bool reportDismissed(Clock::time_point now);

private:
    void reply(const ReportReply& reply, Clock::time_point now);

    TrafficReports m_reports;
    AwaitedAnswers m_answers;
    bool m_rescanAfterShown = false;
};

} // namespace netlark
