#include "session/session.h"

#include "cameras/messages.h"

#include <utility>

namespace netlark {

Session::Session(Clock::duration repeatPause) : m_reports(repeatPause) {}

void Session::scanStarting() {
    m_answers.scanStarted();
}

void Session::changeSent(bool linuxFamily) {
    m_answers.requestSent(linuxFamily);
}

std::optional<CameraHeard> Session::received(const ReceiveEvent& event, Clock::time_point now) {
    switch (event.kind) {
    case ReceiveEvent::Kind::Datagram: {
        const DatagramAction action = actionForDatagram(event.bytes());
        if (const auto* camera = std::get_if<ListCamera>(&action)) {
            return CameraHeard{camera->row, event.arrivalAdapter};
        }
        if (const auto* report = std::get_if<ReportReply>(&action)) {
            reply(*report, now);
        }
        break;
    }
    case ReceiveEvent::Kind::ReceiveError:
        m_reports.addStray(messages::receiveFailed(event.result, event.error), now);
        break;
    case ReceiveEvent::Kind::SocketFailed:
        m_reports.addStray(messages::CANNOT_OPEN_RECEIVE_SOCKET, now);
        break;
    case ReceiveEvent::Kind::BindFailed:
        m_reports.addStray(messages::bindFailed(event.error), now);
        break;
    }
    return std::nullopt;
}

void Session::reply(const ReportReply& reply, Clock::time_point now) {
    // A result owed to a request the user sent is reported like any message
    // of the user's own actions; everything else is stray traffic.
    const bool linuxFamily = reply.resultOf == ResultOf::LinuxChange;
    if (reply.resultOf != ResultOf::NoChange && m_answers.takeAnswer(linuxFamily)) {
        m_reports.addAnswer({std::string(reply.message), reply.rescanAfter});
    } else {
        m_reports.addStray(reply.message, now);
    }
}

std::optional<TrafficReport> Session::nextReport() {
    std::optional<TrafficReport> report = m_reports.showNext();
    if (report) {
        m_rescanAfterShown = report->rescanAfter;
    }
    return report;
}

bool Session::reportDismissed(Clock::time_point now) {
    m_reports.dismissed(now);
    return std::exchange(m_rescanAfterShown, false);
}

} // namespace netlark
