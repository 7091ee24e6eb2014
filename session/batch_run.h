#pragma once

#include "cameras/camera_row.h"
#include "cameras/received_datagram.h"
#include "protocol/addresses.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace netlark {

/// One camera of a batch and what it is to be given.
struct BatchJob {
    CameraRow camera; // as it announced itself
    unsigned arrivalInterface = 0;
    NetworkSettings settings; // the new addresses, the current ones where unchanged
    std::string adminId;
    std::string adminPassword;
};

/// How one camera of a batch ended.
enum class BatchResult {
    Pending,      // not reached yet
    NotSent,      // the batch was stopped before it
    SendFailed,   // the request could not leave ("sendto error")
    Refused,      // wrong ID or password
    NoAnswer,     // no result within the answer timeout
    Changed,      // accepted; not confirmed (no confirming rescan, or not yet)
    Confirmed,    // accepted, and announces its new addresses
    NotConfirmed, // accepted, but announces something else
};

/// Readdresses cameras one at a time and then confirms the change with a
/// rescan. A result reply does not say which camera sent it, so only one
/// request is ever waiting for its answer. Fed the time and what arrives; it
/// does no I/O: the driver asks next() what to do, does it, and reports back.
class BatchRun {
public:
    using Clock = std::chrono::steady_clock;

    struct Timing {
        /// How long a camera has to answer its request.
        Clock::duration answerTimeout = std::chrono::seconds(5);
        /// After an answer, further answers are taken as copies of it for
        /// this long before the next request goes out: a camera asked
        /// through every adapter answers every copy.
        Clock::duration answerSettle = std::chrono::milliseconds(2);
        /// How long the confirming rescan listens, at most.
        Clock::duration confirmWindow = std::chrono::seconds(3);
        /// Rescan at the end to confirm the cameras that accepted.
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
    /// What a datagram received on adapter `arrivalInterface` means, at
    /// `now`. An answer counts only when it came in on the adapter its
    /// request went out through: a broadcast answer arrives once through
    /// each adapter on the camera's segment, and the other copies are not
    /// answers of their own.
    void received(const DatagramAction& action, unsigned arrivalInterface, Clock::time_point now);
    /// Stop after the camera whose answer is awaited: the ones not reached
    /// are not sent. The confirming rescan still runs for those that
    /// accepted.
    void stop();

    const std::vector<BatchJob>& jobs() const { return m_jobs; }
    const std::vector<BatchResult>& results() const { return m_results; }

private:
    enum class Phase { Sending, AwaitingAnswer, Settling, Confirming, Done };

    void takeAnswer(const ReportReply& reply, unsigned arrivalInterface, Clock::time_point now);
    void confirm(const CameraRow& announced);
    bool everyAcceptedConfirmed() const;
    void finish();

    std::vector<BatchJob> m_jobs;
    std::vector<BatchResult> m_results;
    Timing m_timing;
    Phase m_phase = Phase::Sending;
    std::size_t m_current = 0;
    Clock::time_point m_deadline{};
    bool m_confirmSent = false;
    bool m_stopped = false;
};

} // namespace netlark
