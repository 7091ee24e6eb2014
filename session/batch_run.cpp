#include "session/batch_run.h"

#include "cameras/messages.h"
#include "cameras/row_addresses.h"

#include <algorithm>

namespace netlark {

namespace {

bool announcesSettings(const CameraRow& announced, const NetworkSettings& settings) {
    const RowAddresses addresses = rowAddresses(announced);
    return addresses.ip == settings.ip && addresses.subnetMask == settings.subnetMask &&
           addresses.gateway == settings.gateway && addresses.dns == settings.dns;
}

ResultOf familyOf(const CameraRow& camera) {
    return camera.text(COLUMN_FAMILY) == FAMILY_LINUX ? ResultOf::LinuxChange
                                                      : ResultOf::VxWorksChange;
}

} // namespace

BatchRun::BatchRun(std::vector<BatchJob> jobs, Timing timing)
    : m_jobs(std::move(jobs)), m_results(m_jobs.size(), BatchResult::Pending), m_timing(timing) {}

BatchRun::Step BatchRun::next(Clock::time_point now) {
    switch (m_phase) {
    case Phase::Sending:
        if (m_stopped || m_current >= m_jobs.size()) {
            std::replace(m_results.begin(), m_results.end(), BatchResult::Pending,
                         BatchResult::NotSent);
            finish();
            return next(now);
        }
        return SendChange{m_current};
    case Phase::AwaitingAnswer:
        if (now < m_deadline) {
            return WaitUntil{m_deadline};
        }
        m_results[m_current++] = BatchResult::NoAnswer;
        m_phase = Phase::Sending;
        return next(now);
    case Phase::Settling:
        if (now < m_deadline) {
            return WaitUntil{m_deadline};
        }
        m_phase = Phase::Sending;
        return next(now);
    case Phase::Confirming:
        if (!m_confirmSent) {
            return SendDiscovery{};
        }
        if (now < m_deadline && !everyAcceptedConfirmed()) {
            return WaitUntil{m_deadline};
        }
        std::replace(m_results.begin(), m_results.end(), BatchResult::Changed,
                     BatchResult::NotConfirmed);
        m_phase = Phase::Done;
        return Finished{};
    case Phase::Done:
        return Finished{};
    }
    return Finished{};
}

void BatchRun::finish() {
    const bool anyAccepted = std::ranges::find(m_results, BatchResult::Changed) != m_results.end();
    m_phase = m_timing.confirm && anyAccepted ? Phase::Confirming : Phase::Done;
}

void BatchRun::changeSent(bool sent, Clock::time_point now) {
    if (m_phase != Phase::Sending || m_current >= m_jobs.size()) {
        return;
    }
    if (!sent) {
        m_results[m_current++] = BatchResult::SendFailed;
        return;
    }
    m_phase = Phase::AwaitingAnswer;
    m_deadline = now + m_timing.answerTimeout;
}

void BatchRun::discoverySent(bool sent, Clock::time_point now) {
    if (m_phase != Phase::Confirming) {
        return;
    }
    m_confirmSent = true;
    m_deadline = sent ? now + m_timing.confirmWindow : now;
}

void BatchRun::received(const DatagramAction& action, unsigned arrivalInterface,
                        Clock::time_point now) {
    if (const auto* reply = std::get_if<ReportReply>(&action)) {
        takeAnswer(*reply, arrivalInterface, now);
    } else if (const auto* camera = std::get_if<ListCamera>(&action)) {
        if (m_phase == Phase::Confirming && m_confirmSent) {
            confirm(camera->row);
        }
    }
}

void BatchRun::takeAnswer(const ReportReply& reply, unsigned arrivalInterface,
                          Clock::time_point now) {
    if (m_phase != Phase::AwaitingAnswer) {
        return;
    }
    const BatchJob& job = m_jobs[m_current];
    const bool otherAdapter = job.arrivalInterface != 0 && arrivalInterface != 0 &&
                              arrivalInterface != job.arrivalInterface;
    if (reply.resultOf != familyOf(job.camera) || otherAdapter) {
        return; // not an answer this request can have
    }
    m_results[m_current++] =
        reply.message == messages::CHANGE_SUCCEEDED ? BatchResult::Changed : BatchResult::Refused;
    m_phase = Phase::Settling;
    m_deadline = now + m_timing.answerSettle;
}

void BatchRun::confirm(const CameraRow& announced) {
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        if (m_results[i] == BatchResult::Changed &&
            m_jobs[i].camera.text(COLUMN_MAC) == announced.text(COLUMN_MAC) &&
            announcesSettings(announced, m_jobs[i].settings)) {
            m_results[i] = BatchResult::Confirmed;
        }
    }
}

bool BatchRun::everyAcceptedConfirmed() const {
    return m_confirmSent && std::ranges::find(m_results, BatchResult::Changed) == m_results.end();
}

void BatchRun::stop() {
    m_stopped = true;
}

} // namespace netlark
