/*
 * Runs the batch side of the Session: opening the dialog, planning a batch, running it one job at
 * a time through BatchRun, and closing it. advanceBatch is the one place a batch moves on. It is
 * called after start, stop and abort, after each send report and received reply or camera, and on
 * wake. It asks BatchRun for its next step, reports the results that changed, then sends, waits or
 * ends the batch. Closing the dialog while a batch runs only stops it and sets a flag, and
 * batchEnded then closes the dialog and rescans.
 */
#include "session/session.h"

#include <algorithm>

namespace netlark {

namespace {

// Changed, Confirmed and NotConfirmed are the results that mark addresses as possibly changed in
// batchEnded.
bool accepted(BatchResult result) {
    return result == BatchResult::Changed || result == BatchResult::Confirmed ||
           result == BatchResult::NotConfirmed;
}

} // namespace

BatchSetup Session::openBatch(std::span<const int> shownRows) {
    m_batchDialogOpen = true;
    // A close left pending from an earlier dialog must not close this new one.
    m_closeBatchWhenEnded = false;
    return batchSetup(m_list.table(), shownRows, m_list.selected(), m_list.localNetworks());
}

std::variant<std::string, std::vector<std::size_t>>
Session::applyBatch(const BatchForm& form, std::span<const BatchCamera> cameras,
                    const AddressesInUse& inUse, TimePoint now) {
    m_now = now;
    // planBatch gives either the refusing message or a plan; only a plan starts a batch, with
    // default Timing.
    auto planned = planBatch(form, cameras, inUse, m_list.table());
    if (auto* refusal = std::get_if<std::string>(&planned)) {
        return std::move(*refusal);
    }
    BatchPlan& plan = std::get<BatchPlan>(planned);
    startBatch(std::move(plan.jobs), {}, now);
    return std::move(plan.cameraOfJob);
}

void Session::closeBatch(TimePoint now) {
    m_now = now;
    // A running batch is only asked to stop here; batchEnded closes the dialog once the batch is
    // over.
    if (m_batchRunning) {
        m_closeBatchWhenEnded = true;
        stopBatch(now);
        return;
    }
    closeBatchDialog();
}

void Session::dropBatch(TimePoint now) {
    m_now = now;
    if (m_batchRunning) {
        abortBatch(now);
    }
    // Unlike closeBatchDialog, this pushes no CloseBatch and does not rescan.
    m_batchDialogOpen = false;
    afterEvent();
}

void Session::closeBatchDialog() {
    m_batchDialogOpen = false;
    m_effects.push(effects::CloseBatch{});
    // Cameras may have taken new addresses: list them afresh.
    rescan();
}

bool Session::batchChangedAddresses() const {
    return m_batchChangedAddresses;
}

void Session::findCameras(const std::vector<MacAddress>& macs, Clock::duration timeout,
                          TimePoint now) {
    m_now = now;
    m_search.emplace(macs, now, now + timeout);
    // Cameras already listed count as found straight away.
    for (int row = 0; row < m_list.table().size(); ++row) {
        m_search->found(m_list.table().camera(row).mac, now);
    }
    // wake runs the due checks now, and its afterEvent asks for a wake at the search end.
    wake(now);
}

std::vector<BatchJob> Session::planChanges(std::span<const WantedChange> wanted) const {
    return jobsFor(m_list.table(), wanted);
}

std::vector<JobRefusal> Session::checkChanges(std::span<const BatchJob> jobs) const {
    return batchRefusals(m_list.table(), jobs);
}

void Session::startBatch(std::vector<BatchJob> jobs, BatchRun::Timing timing, TimePoint now) {
    m_now = now;
    // A new batch replaces the last one, and the old wait is cleared so it cannot fire.
    m_batch.emplace(std::move(jobs), timing);
    m_batchRunning = true;
    m_batchWake.reset();
    advanceBatch(now);
    afterEvent();
}

void Session::stopBatch(TimePoint now) {
    m_now = now;
    if (m_batchRunning) {
        m_batch->stop();
        advanceBatch(now);
        afterEvent();
    }
}

void Session::abortBatch(TimePoint now) {
    m_now = now;
    if (m_batchRunning) {
        m_batch->abort();
        advanceBatch(now);
        afterEvent();
    }
}

void Session::advanceBatch(TimePoint now) {
    // A send under way is reported before the batch may go on.
    if (!m_batchRunning || m_sending != Sending::Nothing) {
        return;
    }
    const BatchRun::Step step = m_batch->next(now);
    // Results are reported before the step is acted on, including when the step ends the batch.
    reportBatchResults();
    if (const auto* send = std::get_if<BatchRun::SendChange>(&step)) {
        m_sending = Sending::BatchChange;
        m_effects.push(effects::SendChange{*m_batch->jobs()[send->job].order});
    } else if (std::holds_alternative<BatchRun::SendDiscovery>(step)) {
        m_sending = Sending::BatchDiscovery;
        m_effects.push(effects::SendDiscovery{});
    } else if (const auto* wait = std::get_if<BatchRun::WaitUntil>(&step)) {
        // wake calls advanceBatch again once this time has come.
        m_batchWake = wait->when;
    } else {
        batchEnded();
    }
}

void Session::reportBatchResults() {
    for (const std::size_t job : m_batch->takeChangedResults()) {
        m_effects.push(effects::JobResult{job, m_batch->results()[job]});
    }
}

void Session::batchEnded() {
    m_batchRunning = false;
    m_batchWake.reset();
    // Once set, the flag stays set for the rest of the session.
    m_batchChangedAddresses =
        m_batchChangedAddresses || std::ranges::any_of(m_batch->results(), accepted);
    m_effects.push(effects::BatchEnded{});
    // The exchange clears the pending close, so it runs only once.
    if (std::exchange(m_closeBatchWhenEnded, false)) {
        closeBatchDialog();
    }
}

} // namespace netlark
