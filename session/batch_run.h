#pragma once

#include "cameras/change_request.h"
#include "cameras/received_datagram.h"
#include "protocol/addresses.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace netlark {

/// One camera of a batch and what it is to be given.
struct BatchJob {
    /// The line of the file that asked for it; 0 when it came from no file.
    int line = 0;
    /// The camera asked for.
    MacAddress mac{};
    /// The change to send; none when no camera with that MAC answered.
    std::optional<ChangeOrder> order;

    bool operator==(const BatchJob&) const = default;
};

/// How one camera of a batch ended, or stands.
enum class BatchResult {
    Pending,      // not reached yet
    Unchanged,    // its addresses would stay as they are: nothing is sent
    NotFound,     // no camera with its MAC answered
    NotSent,      // not reached: the batch was stopped, or its ID and password were refused
    SendFailed,   // the request could not leave ("sendto error")
    Refused,      // wrong ID or password
    NoAnswer,     // no answer in time, and it does not announce the new addresses
    Changed,      // accepted; its confirmation is still to come, or was skipped
    Confirmed,    // announces the new addresses
    NotConfirmed, // accepted, but announces something else
};

/// What a job comes to before anything is sent: not found, unchanged, or
/// pending.
BatchResult plannedResult(const BatchJob& job);

/// Readdresses cameras one at a time and then confirms the changes with a
/// rescan. Only one request ever waits for its answer, and an answer counts
/// only when it comes from that request's camera. Fed the time and what
/// arrives; it does no I/O: the driver asks next() what to do, does it, and
/// reports back.
class BatchRun {
public:
    using Clock = std::chrono::steady_clock;

    struct Timing {
        /// How long a camera has to answer its request.
        Clock::duration answerTimeout = std::chrono::seconds(5);
        /// How long the confirming rescan listens, at most.
        Clock::duration confirmWindow = std::chrono::seconds(3);
        /// Rescan at the end to confirm the cameras that took their change.
        bool confirm = true;
    };

    /// Send the request of this job now, through its camera's adapter.
    struct SendChange {
        std::size_t job;
        bool operator==(const SendChange&) const = default;
    };
    /// Send both discovery requests now: the confirming rescan.
    struct SendDiscovery {
        bool operator==(const SendDiscovery&) const = default;
    };
    /// Nothing to do before this time, unless something arrives.
    struct WaitUntil {
        Clock::time_point when;
        bool operator==(const WaitUntil&) const = default;
    };
    struct Finished {
        bool operator==(const Finished&) const = default;
    };
    using Step = std::variant<SendChange, SendDiscovery, WaitUntil, Finished>;

    BatchRun(std::vector<BatchJob> jobs, Timing timing);

    /// What to do at `now`.
    Step next(Clock::time_point now);
    /// The request next() asked for left, or did not.
    void changeSent(bool sent, Clock::time_point now);
    /// The confirming rescan left, or did not (nothing is confirmed then).
    void discoverySent(bool sent, Clock::time_point now);
    /// A datagram from `source`, received through `arrivalAdapter`, at `now`.
    /// A change answer counts for the camera whose request is out only when
    /// it comes from that camera: from its current or its requested address,
    /// through the adapter it was heard on. Any other answer is nobody's. An
    /// announcement of the requested addresses during the confirming rescan
    /// confirms its camera, also one whose answer was late or lost.
    void received(const DatagramAction& action, AdapterIndex arrivalAdapter,
                  const Ipv4Address& source, Clock::time_point now);
    /// No further request: the answer awaited and the confirming rescan
    /// still run; the cameras not reached are not sent.
    void stop();
    /// Skip what is left of the answer awaited and of the confirming rescan.
    void abort();

    const std::vector<BatchJob>& jobs() const { return m_jobs; }
    const std::vector<BatchResult>& results() const { return m_results; }
    /// The jobs whose result has changed since the last call, in the order
    /// they changed; a job may appear more than once.
    std::vector<std::size_t> takeChangedResults();

private:
    enum class Phase { Sending, AwaitingAnswer, Confirming, Done };

    void setResult(std::size_t job, BatchResult result);
    void takeAnswer(const ReportReply& reply, AdapterIndex arrivalAdapter,
                    const Ipv4Address& source);
    bool answersCurrentJob(const ReportReply& reply, AdapterIndex arrivalAdapter,
                           const Ipv4Address& source) const;
    void skipSameCredentials(std::size_t refusedJob);
    void confirm(const Camera& announced);
    bool awaitingConfirmation(std::size_t job) const;
    bool everyChangeConfirmed() const;
    void endSending();
    void finish();

    std::vector<BatchJob> m_jobs;
    std::vector<BatchResult> m_results;
    std::vector<std::size_t> m_changed;
    Timing m_timing;
    Phase m_phase = Phase::Sending;
    std::size_t m_current = 0;
    Clock::time_point m_deadline{};
    bool m_confirmSent = false;
    bool m_stopped = false;
};

} // namespace netlark
