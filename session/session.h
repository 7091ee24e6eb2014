#pragma once

#include "cameras/change_request.h"
#include "session/awaited_answers.h"
#include "session/batch_checks.h"
#include "session/batch_plan.h"
#include "session/batch_run.h"
#include "session/camera_list.h"
#include "session/camera_search.h"
#include "session/effects.h"
#include "session/presence.h"
#include "session/traffic_reports.h"
#include "transport/receive_event.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace netlark {

/// The whole run of Netlark, shared by the window and the command line: the
/// camera list, the scan and its guard, what each received datagram means,
/// the change answers owed, the messages received traffic may show, the
/// address checks, and batches (their plan, the one-at-a-time run with its
/// confirming scan, and the outcome).
///
/// It does no I/O and reads no clock. A driver feeds it events (what
/// arrived, what the user did, the time) and takes the effects it answers
/// with (see effects.h): requests to send, rows listed, texts to show, when
/// to wake it.
class Session {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    /// Rescan stays disabled this long after a scan has been sent.
    static constexpr std::chrono::milliseconds GUARD_PERIOD{4000};
    /// While the list keeps scanning, a round goes out this often.
    static constexpr std::chrono::seconds ROUND_INTERVAL{15};
    /// A round's answers are in this long after it left (cameras answer
    /// within milliseconds); the cameras not heard by then missed it.
    static constexpr std::chrono::seconds ROUND_LISTEN{3};

    struct Options {
        Clock::duration guardPeriod = GUARD_PERIOD;
        /// A message that received traffic caused is not shown again for
        /// this long after its box was closed.
        Clock::duration repeatPause = TrafficReports::REPEAT_PAUSE;
        int rowLimit = CameraTable::ROW_LIMIT;
        Clock::duration roundInterval = ROUND_INTERVAL;
    };

    /// How opening the driver's sockets went.
    enum class LinkOpening { Opened, SendSocketFailed, BroadcastFailed };

    explicit Session(Options options);
    Session() : Session(Options{}) {}

    // The link to the cameras.

    /// The run begins with the sockets opened (or the step that failed):
    /// unless one failed, the first scan goes out.
    void start(LinkOpening opening);
    /// The send the last SendDiscovery or SendChange asked for left, or not.
    void sent(bool ok, TimePoint now);
    /// The networks this computer is on, as ReadLocalNetworks asked.
    void localNetworksRead(std::vector<SubnetAddress> networks);
    /// Something the receiver took in.
    void received(const ReceiveEvent& event, TimePoint now);
    /// The time WakeAt asked for has come (an early call does no harm).
    void wake(TimePoint now);
    /// A box ShowMessage asked for was closed.
    void messageClosed(effects::MessageSource source, TimePoint now);

    // The main window.

    void rescan();
    /// The user selected a row of the table, or none.
    void select(std::optional<int> row);
    /// Change Network Configurations with the form as it reads.
    void change(const ConfigFormValues& form);
    /// Shows only the cameras whose serial, MAC or IP contains the text. A
    /// filter that hides the selected camera clears the selection and the
    /// form: Change then has no camera, never another one.
    void setFilter(std::string latin1);
    /// The user typed in the form since selecting the camera: a change the
    /// camera announces no longer refills it.
    void formEdited();

    // A live list: rounds of discovery every Options::roundInterval while on. Rows are
    // known by family and MAC and updated in place; a camera not heard in
    // the latest round is quiet, after three rounds offline, and stays
    // listed until Rescan. Rounds pause while a change's answer is awaited,
    // a batch is open or a box is shown, and show no box of their own.

    void keepScanning(bool on, TimePoint now);
    /// What the rounds know of the camera at `row`.
    CameraPresence presence(int row) const;

    // Batch Change: the dialog opens on the cameras the list shows.

    BatchSetup openBatch(std::span<const int> shownRows);
    /// Plans the form's batch and starts it; the message that refuses it,
    /// else the dialog's camera of each job.
    std::variant<std::string, std::vector<std::size_t>>
    applyBatch(const BatchForm& form, std::span<const BatchCamera> cameras,
               const AddressesInUse& inUse, TimePoint now);
    /// The user closes the dialog: a running batch stops after its current
    /// camera. CloseBatch follows once no batch runs, then a rescan.
    void closeBatch(TimePoint now);
    /// The dialog went away with the window: a running batch ends now.
    void dropBatch(TimePoint now);
    bool batchRunning() const { return m_batchRunning; }
    /// A batch has run and cameras took new addresses: the listed addresses
    /// are stale, and no other batch may be planned from them.
    bool batchChangedAddresses() const;

    // The command line's runs.

    /// Listens for the cameras with these MAC addresses: CamerasFound once
    /// all have answered, or when `timeout` has passed.
    void findCameras(const std::vector<MacAddress>& macs, Clock::duration timeout, TimePoint now);
    /// The jobs for `wanted`, as the cameras listed now are.
    std::vector<BatchJob> planChanges(std::span<const WantedChange> wanted) const;
    /// What the address checks refuse of `jobs`.
    std::vector<JobRefusal> checkChanges(std::span<const BatchJob> jobs) const;
    /// Sends the jobs one at a time, then confirms.
    void startBatch(std::vector<BatchJob> jobs, BatchRun::Timing timing, TimePoint now);
    /// No further request; what is under way ends (see BatchRun::stop()).
    void stopBatch(TimePoint now);
    /// The batch ends now (see BatchRun::abort()).
    void abortBatch(TimePoint now);

    // What the faces read.

    const CameraTable& table() const { return m_list.table(); }
    std::optional<int> selected() const { return m_list.selected(); }
    bool shown(int row) const { return m_list.shown(row); }
    CameraProblems problems(int row) const { return m_list.problems(row); }
    std::string problem(int row) const { return m_list.problem(row); }
    /// The batch running or run last; nullptr when there has been none.
    const BatchRun* batch() const { return m_batch ? &*m_batch : nullptr; }

    /// The next effect for the driver to do; nullopt when there is none.
    std::optional<Effect> nextEffect() { return m_effects.take(); }

private:
    /// What the send under way is for, so its report continues it.
    enum class Sending { Nothing, FirstScan, Rescan, Round, Change, BatchChange, BatchDiscovery };

    void scan(Sending purpose);
    void scanSent(bool first, bool ok, TimePoint now);
    void listCamera(const ListCamera& camera, const ReceiveEvent& event, TimePoint now);
    /// A selected camera the filter no longer shows is selected no more.
    void clearHiddenSelection();
    void updateCamera(int row, const Camera& camera);
    /// The cameras a live list did not hear since the last round ended
    /// missed this one.
    void endRound(TimePoint now);
    void startRound(TimePoint now);
    bool roundsPaused(TimePoint now) const;
    std::optional<TimePoint> nextStatusChange() const;
    void takeReply(const ReportReply& reply, const ReceiveEvent& event, TimePoint now);
    void showNextReport();
    void advanceBatch(TimePoint now);
    void reportBatchResults();
    void batchEnded();
    void closeBatchDialog();
    /// After every event: the status line and when to wake.
    void afterEvent();
    std::optional<TimePoint> nextWake() const;
    void showMessage(std::string text);
    void refreshStatus();
    void enableRescan(bool enabled);
    void enableChange(bool enabled);

    Options m_options;
    EffectQueue m_effects;
    CameraList m_list;
    TrafficReports m_reports;
    AwaitedAnswers m_answers;
    bool m_rescanAfterShown = false;
    Sending m_sending = Sending::Nothing;
    CameraFamily m_changeFamily = CameraFamily::Linux;
    std::optional<TimePoint> m_guardUntil;
    /// The last time the session was fed.
    TimePoint m_now{};
    int m_userBoxes = 0;
    std::optional<TimePoint> m_changeSentAt;
    bool m_formEdited = false;

    bool m_live = false;
    std::optional<TimePoint> m_nextRound;
    /// When the scan or round that left last has been listened to.
    std::optional<TimePoint> m_roundEndsAt;
    Presence m_presence;

    std::optional<CameraSearch> m_search;
    std::optional<BatchRun> m_batch;
    std::optional<TimePoint> m_batchWake;
    bool m_batchRunning = false;
    bool m_batchDialogOpen = false;
    bool m_closeBatchWhenEnded = false;
    bool m_batchChangedAddresses = false;

    // What the driver was last told, so only changes are told again.
    std::string m_statusShown;
    std::optional<bool> m_rescanEnabled;
    std::optional<bool> m_changeEnabled;
    std::optional<TimePoint> m_wakeAsked;
};

} // namespace netlark
