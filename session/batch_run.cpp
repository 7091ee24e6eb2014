/*
 * Drives a batch one job at a time as a state machine polled through next(). In Sending it asks
 * for one change at a time. In AwaitingAnswer it waits for that camera's reply or its deadline. In
 * Confirming it asks for one discovery and waits for the changed cameras to show their new
 * settings, and Done is final. The caller carries out each step and reports back through
 * changeSent(), discoverySent() and received(). Every result change is queued so that
 * takeChangedResults() can refresh just those jobs.
 */
#include "session/batch_run.h"

#include <algorithm>
#include <utility>

namespace netlark {

namespace {

// Any result that is not of a Linux change is taken as VxWorks.
CameraFamily familyOf(ResultOf resultOf) {
    return resultOf == ResultOf::LinuxChange ? CameraFamily::Linux : CameraFamily::VxWorks;
}

} // namespace

BatchResult plannedResult(const BatchJob& job) {
    if (!job.order) {
        return BatchResult::NotFound;
    }
    return job.order->settings == job.order->camera.settings ? BatchResult::Unchanged
                                                             : BatchResult::Pending;
}

BatchRun::BatchRun(std::vector<BatchJob> jobs, Timing timing)
    : m_jobs(std::move(jobs)), m_timing(timing) {
    // Each result starts Pending and is then set to its planned value, so only jobs planned as
    // NotFound or Unchanged are queued as changed at the start.
    m_results.reserve(m_jobs.size());
    for (std::size_t job = 0; job < m_jobs.size(); ++job) {
        m_results.push_back(BatchResult::Pending);
        setResult(job, plannedResult(m_jobs[job]));
    }
}

BatchRun::Step BatchRun::next(Clock::time_point now) {
    switch (m_phase) {
    case Phase::Sending:
        // Skips settled jobs: planned ones, failed sends, and those set to NotSent after a refusal
        // with the same credentials.
        while (m_current < m_jobs.size() && m_results[m_current] != BatchResult::Pending) {
            ++m_current;
        }
        // stop() takes effect only here, between jobs. The recursive call runs the new phase at
        // once.
        if (m_stopped || m_current >= m_jobs.size()) {
            endSending();
            return next(now);
        }
        return SendChange{m_current};
    case Phase::AwaitingAnswer:
        if (now < m_deadline) {
            return WaitUntil{m_deadline};
        }
        // After a timeout the job is NoAnswer, but it can still become Confirmed if the camera
        // later shows its new settings.
        setResult(m_current++, BatchResult::NoAnswer);
        m_phase = Phase::Sending;
        return next(now);
    case Phase::Confirming:
        if (!m_confirmSent) {
            return SendDiscovery{};
        }
        // Finishes early once no job is left awaiting confirmation, or else waits out the window.
        if (now < m_deadline && !everyChangeConfirmed()) {
            return WaitUntil{m_deadline};
        }
        finish();
        return Finished{};
    case Phase::Done:
        return Finished{};
    }
    return Finished{};
}

void BatchRun::endSending() {
    for (std::size_t job = 0; job < m_jobs.size(); ++job) {
        if (m_results[job] == BatchResult::Pending) {
            setResult(job, BatchResult::NotSent);
        }
    }
    bool anyToConfirm = false;
    for (std::size_t job = 0; job < m_jobs.size() && !anyToConfirm; ++job) {
        anyToConfirm = awaitingConfirmation(job);
    }
    // Confirmation happens only when the timing enables it and some job is Changed or NoAnswer.
    m_phase = m_timing.confirm && anyToConfirm ? Phase::Confirming : Phase::Done;
}

void BatchRun::finish() {
    for (std::size_t job = 0; job < m_jobs.size(); ++job) {
        // Changed jobs not seen in time become NotConfirmed; NoAnswer jobs keep that result.
        if (m_results[job] == BatchResult::Changed) {
            setResult(job, BatchResult::NotConfirmed);
        }
    }
    m_phase = Phase::Done;
}

void BatchRun::changeSent(bool sent, Clock::time_point now) {
    // Ignored outside Sending, so a late or repeated report cannot move the run.
    if (m_phase != Phase::Sending || m_current >= m_jobs.size()) {
        return;
    }
    if (!sent) {
        // The phase stays Sending, and the next call to next() goes on to the following job.
        setResult(m_current++, BatchResult::SendFailed);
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
    // If the discovery could not leave, the deadline is now, so the next call to next() finishes
    // at once.
    m_deadline = sent ? now + m_timing.confirmWindow : now;
}

void BatchRun::received(const DatagramAction& action, AdapterIndex arrivalAdapter,
                        const Ipv4Address& source, Clock::time_point) {
    if (const auto* reply = std::get_if<ReportReply>(&action)) {
        takeAnswer(*reply, arrivalAdapter, source);
    } else if (const auto* camera = std::get_if<ListCamera>(&action)) {
        // Announcements count only after the confirming discovery has been sent.
        if (m_phase == Phase::Confirming && m_confirmSent) {
            confirm(camera->camera);
        }
    }
}

bool BatchRun::answersCurrentJob(const ReportReply& reply, AdapterIndex arrivalAdapter,
                                 const Ipv4Address& source) const {
    const ChangeOrder& order = *m_jobs[m_current].order;
    // The reply may come from the camera's old address or from its new one.
    const bool fromItsAddress = source == order.camera.settings.ip || source == order.settings.ip;
    // An unknown adapter (0) on either side does not rule a reply out.
    const bool throughItsAdapter =
        order.arrivalAdapter == 0 || arrivalAdapter == 0 || arrivalAdapter == order.arrivalAdapter;
    return reply.answer != ChangeAnswer::None && familyOf(reply.resultOf) == order.camera.family &&
           fromItsAddress && throughItsAdapter;
}

void BatchRun::takeAnswer(const ReportReply& reply, AdapterIndex arrivalAdapter,
                          const Ipv4Address& source) {
    if (m_phase != Phase::AwaitingAnswer || !answersCurrentJob(reply, arrivalAdapter, source)) {
        return; // nobody's answer
    }
    const std::size_t job = m_current++;
    m_phase = Phase::Sending;
    if (reply.answer == ChangeAnswer::Accepted) {
        setResult(job, BatchResult::Changed);
        return;
    }
    setResult(job, BatchResult::Refused);
    skipSameCredentials(job);
}

// Only later Pending jobs are skipped. Jobs with no order are NotFound, so the result test stops
// before the order is dereferenced.
void BatchRun::skipSameCredentials(std::size_t refusedJob) {
    // A camera may lock its account after a few wrong passwords: the cameras
    // that would be sent the same ID and password are not tried.
    const ChangeOrder& refused = *m_jobs[refusedJob].order;
    for (std::size_t job = refusedJob + 1; job < m_jobs.size(); ++job) {
        const std::optional<ChangeOrder>& order = m_jobs[job].order;
        if (m_results[job] == BatchResult::Pending && order->adminId == refused.adminId &&
            order->adminPassword == refused.adminPassword) {
            setResult(job, BatchResult::NotSent);
        }
    }
}

bool BatchRun::awaitingConfirmation(std::size_t job) const {
    return m_results[job] == BatchResult::Changed || m_results[job] == BatchResult::NoAnswer;
}

void BatchRun::confirm(const Camera& announced) {
    for (std::size_t job = 0; job < m_jobs.size(); ++job) {
        const std::optional<ChangeOrder>& order = m_jobs[job].order;
        // Only Changed or NoAnswer jobs are tested, and each of those was sent, so it has an
        // order. The announced settings must equal all four ordered addresses.
        if (awaitingConfirmation(job) && sameCamera(order->camera, announced) &&
            announced.settings == order->settings) {
            setResult(job, BatchResult::Confirmed);
        }
    }
}

bool BatchRun::everyChangeConfirmed() const {
    for (std::size_t job = 0; job < m_jobs.size(); ++job) {
        if (awaitingConfirmation(job)) {
            return false;
        }
    }
    return true;
}

// Only marks the run: the wait for the current reply still runs, and confirmation still follows.
void BatchRun::stop() {
    m_stopped = true;
}

// Unlike stop(), ends the run at once. An awaited reply becomes NoAnswer, unsent jobs become
// NotSent, and confirmation is skipped.
void BatchRun::abort() {
    m_stopped = true;
    if (m_phase == Phase::AwaitingAnswer) {
        setResult(m_current++, BatchResult::NoAnswer);
        m_phase = Phase::Sending;
    }
    if (m_phase == Phase::Sending) {
        endSending();
    }
    m_phase = Phase::Done;
}

void BatchRun::setResult(std::size_t job, BatchResult result) {
    // Only real changes are queued; a job set more than once between takes appears more than once.
    if (m_results[job] != result) {
        m_results[job] = result;
        m_changed.push_back(job);
    }
}

std::vector<std::size_t> BatchRun::takeChangedResults() {
    // Hands over the queued job indexes and leaves the queue empty.
    return std::exchange(m_changed, {});
}

} // namespace netlark
