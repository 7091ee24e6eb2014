/*
 * Handles the Session's events: each entry point records the time it is fed, updates the list,
 * presence, owed answers or report queue, and pushes effects for the driver to carry out. Most
 * entry points end with afterEvent, which ends or starts rounds that are due, refreshes the status
 * and asks for a wake only when the earliest deadline has moved. A send takes two steps: the
 * handler sets m_sending and pushes a send effect, and the driver's later sent() call clears
 * m_sending and continues according to that purpose. Received datagrams either list a camera or
 * give a reply, and a reply goes to the batch, to an owed answer or to the stray queue.
 */
#include "session/session.h"

#include "cameras/address_conflicts.h"
#include "cameras/messages.h"

#include <algorithm>

namespace netlark {

// The row limit and the repeat pause are handed on here; the guard period and round interval are
// read from m_options when they are needed.
Session::Session(Options options)
    : m_options(options), m_list(options.rowLimit), m_reports(options.repeatPause) {}

void Session::start(LinkOpening opening) {
    // m_changeEnabled starts empty, so this first call always pushes EnableChange{false}.
    enableChange(false); // until a camera is selected
    // After either socket failure no scan goes out, so the guard is never set and receiving never
    // starts; the box counts as a user box.
    switch (opening) {
    case LinkOpening::SendSocketFailed:
        showMessage(std::string(messages::CANNOT_OPEN_SEND_SOCKET));
        break;
    case LinkOpening::BroadcastFailed:
        showMessage(std::string(messages::SETSOCKOPT_ERROR));
        break;
    case LinkOpening::Opened:
        scan(Sending::FirstScan);
        break;
    }
    afterEvent();
}

void Session::scan(Sending purpose) {
    // Adapters come and go; the cameras of this scan are judged by the
    // networks there are when it starts.
    m_effects.push(effects::ReadLocalNetworks{});
    m_answers.scanStarted();
    // sent() reads this purpose to decide how the send's report continues.
    m_sending = purpose;
    m_effects.push(effects::SendDiscovery{});
}

void Session::sent(bool ok, TimePoint now) {
    m_now = now;
    // m_sending is cleared before the dispatch, so advanceBatch, which returns while a send is
    // under way, can go on within this same call.
    const Sending purpose = std::exchange(m_sending, Sending::Nothing);
    switch (purpose) {
    // A report with no send under way is ignored, and afterEvent is skipped as well.
    case Sending::Nothing:
        return;
    case Sending::FirstScan:
    case Sending::Rescan:
        scanSent(purpose == Sending::FirstScan, ok, now);
        break;
    case Sending::Round:
        // A round that did not leave shows no box: the next one tries again.
        break;
    case Sending::Change:
        if (ok) {
            // The family flag given here is matched by takeReply's takeAnswer; m_changeSentAt
            // starts the window in which rounds wait for the answer.
            m_answers.requestSent(m_changeFamily == CameraFamily::Linux);
            m_changeSentAt = now;
        } else {
            showMessage(std::string(messages::SENDTO_ERROR));
        }
        break;
    case Sending::BatchChange:
        m_batch->changeSent(ok, now);
        advanceBatch(now);
        break;
    case Sending::BatchDiscovery:
        m_batch->discoverySent(ok, now);
        advanceBatch(now);
        break;
    }
    // Only a scan or round that left sets when listening ends, at now + min(ROUND_LISTEN,
    // roundInterval): with the defaults 3 s and 15 s that is 3 s, and with a 2 s interval it is 2
    // s, so a round is listened to before the next one is due.
    const bool listedScan =
        purpose == Sending::FirstScan || purpose == Sending::Rescan || purpose == Sending::Round;
    if (m_live && listedScan && ok) {
        m_roundEndsAt = now + std::min<Clock::duration>(ROUND_LISTEN, m_options.roundInterval);
    }
    afterEvent();
}

void Session::scanSent(bool first, bool ok, TimePoint now) {
    if (!ok) {
        // A scan that did not go out leaves Rescan and the guard as they were;
        // and after a first scan that failed, nothing is ever received.
        showMessage(std::string(messages::SENDTO_ERROR));
        return;
    }
    // Receiving starts only once the first scan has actually left.
    if (first) {
        m_effects.push(effects::StartReceiving{});
    }
    // With the default 4000 ms guard, a scan sent at t keeps Rescan disabled until wake() sees t+4
    // s.
    m_guardUntil = now + m_options.guardPeriod;
    enableRescan(false);
    if (m_live) {
        // In a live list the next round counts from the moment this scan left.
        m_nextRound = now + m_options.roundInterval;
    }
}

void Session::localNetworksRead(std::vector<SubnetAddress> networks) {
    m_list.setLocalNetworks(std::move(networks));
}

void Session::received(const ReceiveEvent& event, TimePoint now) {
    m_now = now;
    switch (event.kind) {
    case ReceiveEvent::Kind::Datagram: {
        // In a live list the adapter is marked as heard before the datagram is classified,
        // whatever the datagram turns out to be.
        if (m_live) {
            m_presence.adapterHeard(event.arrivalAdapter);
        }
        // A datagram whose action is neither a camera nor a reply is dropped here.
        const DatagramAction action = actionForDatagram(event.bytes());
        if (const auto* camera = std::get_if<ListCamera>(&action)) {
            listCamera(*camera, event, now);
        } else if (const auto* reply = std::get_if<ReportReply>(&action)) {
            takeReply(*reply, event, now);
        }
        break;
    }
    // Receive failures become stray reports, so repeats of the same text are deduplicated like
    // network messages.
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
    // Runs after every receive event, but opens a box only when none is showing.
    showNextReport();
    afterEvent();
}

void Session::listCamera(const ListCamera& listed, const ReceiveEvent& event, TimePoint now) {
    const Camera& camera = listed.camera;
    // A running batch sees every listed camera first, whether or not the list is live.
    if (m_batchRunning) {
        m_batch->received(listed, event.arrivalAdapter, event.source, now);
        advanceBatch(now);
    }
    if (m_search) {
        m_search->found(camera.mac, now);
    }
    // Without rounds, m_list.list alone decides whether a row is added; no RowListed is pushed
    // when it returns no row.
    if (!m_live) {
        if (const std::optional<int> row = m_list.list(camera, event.arrivalAdapter)) {
            m_effects.push(effects::RowListed{*row});
        }
        return;
    }
    // A live list knows a camera by its family and MAC.
    const bool back = m_presence.heard(camera, event.arrivalAdapter, now);
    if (const std::optional<int> row = m_list.table().find(camera.family, camera.mac)) {
        const Camera before = m_list.table().camera(*row);
        // Different data replaces the row, which may move it; the Changed event carries both the
        // new camera and the old one.
        if (before != camera) {
            updateCamera(*row, camera);
            m_effects.push(effects::CameraEvent{effects::CameraEventKind::Changed, camera, before});
        } else if (back) {
            m_effects.push(effects::RowChanged{*row, false});
        }
        if (back) {
            m_effects.push(effects::CameraEvent{effects::CameraEventKind::Back, camera, {}});
        }
    } else if (const std::optional<int> added = m_list.list(camera, event.arrivalAdapter)) {
        m_effects.push(effects::RowListed{*added});
        m_effects.push(effects::CameraEvent{effects::CameraEventKind::New, camera, {}});
    }
}

void Session::updateCamera(int row, const Camera& camera) {
    // Both facts are read before replace, because replace may move the camera to another row.
    const bool selected = m_list.selected() == row;
    const bool settingsChanged = m_list.table().camera(row).settings != camera.settings;
    // replace returns the row the camera ends up in; equal to `row` means it stayed where it was.
    const int moved = m_list.replace(row, camera);
    if (moved == row) {
        m_effects.push(effects::RowChanged{row});
    } else {
        m_effects.push(effects::RowMoved{row, moved});
    }
    // The form follows the selected camera's new settings, unless the user
    // has begun to fill it in; a filter that no longer shows it clears both.
    if (selected && !m_list.shown(moved)) {
        clearHiddenSelection();
    } else if (selected && settingsChanged && !m_formEdited) {
        m_effects.push(effects::FillForm{camera.settings});
    }
}

void Session::clearHiddenSelection() {
    // Does nothing when there is no selection or the selected row is still shown.
    if (const std::optional<int> selected = m_list.selected();
        selected && !m_list.shown(*selected)) {
        m_list.select(std::nullopt);
        m_effects.push(effects::ClearSelection{});
        // The empty FillForm clears the form along with the selection.
        m_effects.push(effects::FillForm{std::nullopt});
    }
}

void Session::takeReply(const ReportReply& reply, const ReceiveEvent& event, TimePoint now) {
    // Any ResultOf other than NoChange is the result of a change.
    const bool changeResult = reply.resultOf != ResultOf::NoChange;
    // While a batch may run, change results are its own, and show no box.
    if (changeResult && (m_batchRunning || m_batchDialogOpen)) {
        if (m_batchRunning) {
            m_batch->received(reply, event.arrivalAdapter, event.source, now);
            advanceBatch(now);
        }
        return;
    }
    // A result owed to a request the user sent is reported like any message
    // of the user's own actions; everything else is stray traffic.
    const bool linuxFamily = reply.resultOf == ResultOf::LinuxChange;
    // takeAnswer uses up one owed answer of the matching family; without one, the reply is handled
    // as stray traffic and deduplicated.
    if (changeResult && m_answers.takeAnswer(linuxFamily)) {
        // Answers are never deduplicated, and they carry the rescanAfter flag through to the box.
        m_reports.addAnswer({std::string(reply.message), reply.rescanAfter});
    } else {
        m_reports.addStray(reply.message, now);
    }
}

void Session::showNextReport() {
    // One box at a time; it does not hold the window, so cameras go on being
    // listed, and the messages that arrive meanwhile wait their turn.
    if (std::optional<TrafficReport> report = m_reports.showNext()) {
        // Kept for messageClosed, which rescans once this box has been dismissed.
        m_rescanAfterShown = report->rescanAfter;
        m_effects.push(
            effects::ShowMessage{std::move(report->text), effects::MessageSource::Traffic});
    }
}

void Session::messageClosed(effects::MessageSource source, TimePoint now) {
    m_now = now;
    if (source == effects::MessageSource::UserAction) {
        // The max keeps the count at zero should more user boxes close than were counted; rounds
        // stay paused while it is above zero.
        m_userBoxes = std::max(0, m_userBoxes - 1);
    } else {
        // Starts the repeat pause for the dismissed text.
        m_reports.dismissed(now);
        // A Linux camera took a change of this scan: the list is stale.
        if (std::exchange(m_rescanAfterShown, false)) {
            rescan();
        }
        showNextReport();
    }
    afterEvent();
}

void Session::wake(TimePoint now) {
    m_now = now;
    // The driver's timer is spent: whatever is still due is asked for again.
    m_wakeAsked.reset();
    if (m_guardUntil && now >= *m_guardUntil) {
        m_guardUntil.reset();
        enableRescan(true);
    }
    // When the search's end time has passed, it is dropped and CamerasFound is reported.
    if (m_search && now >= m_search->end()) {
        m_search.reset();
        m_effects.push(effects::CamerasFound{});
    }
    // The batch moves on only once the wait it asked for is due.
    if (m_batchRunning && m_batchWake && now >= *m_batchWake) {
        advanceBatch(now);
    }
    afterEvent();
}

void Session::rescan() {
    // Row, presence and round state all go before the new scan; scanSent sets m_nextRound again if
    // the list is live.
    m_list.clear();
    m_presence.clear();
    m_nextRound.reset();
    m_roundEndsAt.reset();
    m_effects.push(effects::ListCleared{});
    m_effects.push(effects::FillForm{std::nullopt});
    scan(Sending::Rescan);
    afterEvent();
}

void Session::select(std::optional<int> row) {
    // A false result leaves the form, the Change button and the status untouched.
    if (!m_list.select(row)) {
        return;
    }
    if (const Camera* camera = m_list.selectedCamera()) {
        m_effects.push(effects::FillForm{camera->settings});
        // A freshly selected camera's form has not been edited yet, so its announced changes may
        // refill it again.
        m_formEdited = false;
        enableChange(true);
    }
    refreshStatus(); // the status names the selected camera's problem
}

void Session::change(const ConfigFormValues& form) {
    const Camera* selected = m_list.selectedCamera();
    // The refusal checks come first; `selected` is dereferenced only once they have passed.
    if (const std::optional<AddressRefusal> refused = changeRefusal(selected, form)) {
        showMessage(std::string(refused->message));
        return;
    }
    const NetworkSettings settings = settingsOf(form);
    // The IP may already belong to another listed camera; the box then names that camera's serial.
    if (const Camera* holder = addressTakenBy(m_list.table(), *selected, settings.ip)) {
        showMessage(messages::addressAlreadyUsed(holder->serial.view()));
        return;
    }
    // The ID and password go out only where the camera was heard.
    m_changeFamily = selected->family;
    m_sending = Sending::Change;
    m_effects.push(effects::SendChange{
        ChangeOrder{*selected, settings, std::string(form.adminId), std::string(form.adminPassword),
                    m_list.table().arrivalAdapter(*m_list.selected())}});
    afterEvent();
}

void Session::setFilter(std::string latin1) {
    m_list.setFilter(std::move(latin1));
    clearHiddenSelection();
    refreshStatus();
}

void Session::formEdited() {
    m_formEdited = true;
}

void Session::afterEvent() {
    // A round whose listening time is over ends first, so its quiet and offline marks come before
    // the next round starts.
    if (m_roundEndsAt && m_now >= *m_roundEndsAt) {
        endRound(m_now);
    }
    // A round that is due but paused stays due, and starts on the first event after the pause
    // ends.
    if (m_live && m_nextRound && m_now >= *m_nextRound && !roundsPaused(m_now)) {
        startRound(m_now);
    }
    refreshStatus();
    const std::optional<TimePoint> wake = nextWake();
    // WakeAt is pushed only when the earliest deadline differs from the last one asked for;
    // m_wakeAsked also records an empty result.
    if (wake && wake != m_wakeAsked) {
        m_effects.push(effects::WakeAt{*wake});
    }
    m_wakeAsked = wake;
}

std::optional<Session::TimePoint> Session::nextWake() const {
    std::optional<TimePoint> earliest;
    // Keeps the earliest of the deadlines that are set: a guard ending at t+4 s and a round ending
    // at t+3 s give t+3 s.
    const auto consider = [&](std::optional<TimePoint> when) {
        if (when && (!earliest || *when < *earliest)) {
            earliest = when;
        }
    };
    consider(m_guardUntil);
    consider(m_search ? std::optional(m_search->end()) : std::nullopt);
    // A batch wait counts only while the batch runs.
    consider(m_batchRunning ? m_batchWake : std::nullopt);
    consider(m_roundEndsAt);
    consider(nextStatusChange());
    return earliest;
}

void Session::showMessage(std::string text) {
    // Counted so that rounds stay paused until messageClosed reports a UserAction box closed.
    ++m_userBoxes;
    m_effects.push(effects::ShowMessage{std::move(text)});
}

void Session::refreshStatus() {
    ListStatus list{.scanning = m_guardUntil.has_value(), .offline = m_presence.offlineCount()};
    if (m_live && m_nextRound) {
        // The countdown is rounded up and never negative: 14.2 s left shows 15, and a round
        // already due shows 0.
        list.nextScanIn = static_cast<int>(std::chrono::ceil<std::chrono::seconds>(
                                               std::max(*m_nextRound - m_now, Clock::duration{}))
                                               .count());
    }
    std::string status = m_list.status(list);
    // The status is pushed only when its text differs from the last one shown.
    if (status != m_statusShown) {
        m_statusShown = status;
        m_effects.push(effects::ShowStatus{std::move(status)});
    }
}

void Session::enableRescan(bool enabled) {
    // Starts empty, so the first call always pushes its value.
    if (m_rescanEnabled != enabled) {
        m_rescanEnabled = enabled;
        m_effects.push(effects::EnableRescan{enabled});
    }
}

void Session::enableChange(bool enabled) {
    if (m_changeEnabled != enabled) {
        m_changeEnabled = enabled;
        m_effects.push(effects::EnableChange{enabled});
    }
}

} // namespace netlark
