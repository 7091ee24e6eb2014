/*
 * Runs a readdressing command from start to exit status. Changes owns the report, a program link,
 * a session and a command driver wired to both, plus an interruption handler that passes each
 * signal to the driver. run() starts the driver and scans until cameras are found. It then plans
 * one job per wanted change and checks every job. A dry run only prints the plan; otherwise run()
 * writes the undo file and hands the jobs to the session's batch. Effects from the driver feed the
 * report as results arrive, and counted signals first stop the batch, then abort it.
 */
#include "cli/batch_command.h"

#include "cameras/camera_text.h"
#include "cameras/listing_text.h"
#include "cli/change_report.h"
#include "cli/command_driver.h"
#include "cli/exit_status.h"
#include "cli/interruption.h"
#include "cli/program_link.h"
#include "cli/undo_file.h"

#include <algorithm>
#include <iostream>

namespace netlark {

namespace {

// The MACs keep the order of `wanted`, as the scan is asked for them.
std::vector<MacAddress> macsOf(const std::vector<WantedChange>& wanted) {
    std::vector<MacAddress> macs;
    std::ranges::transform(wanted, std::back_inserter(macs), &WantedChange::mac);
    return macs;
}

// Both the message and the reason pass through terminalText; the reason is added in brackets only
// when it is not empty.
std::string refusalText(const JobRefusal& refusal) {
    const std::string text = terminalText(refusal.message);
    return refusal.reason.empty() ? text : text + " (" + terminalText(refusal.reason) + ")";
}

// Each refusal is prefixed with "file:line" of its job (for example "cams.csv:4"), or with
// "netlark" when there is no file. One "nothing was sent" line follows when there is any refusal,
// and the return value says whether there was one.
bool reportRefusals(const std::vector<BatchJob>& jobs, const std::vector<JobRefusal>& refusals,
                    const ChangeRun& run) {
    for (const JobRefusal& refusal : refusals) {
        std::cerr << (run.file.empty()
                          ? std::string("netlark")
                          : terminalText(run.file) + ":" + std::to_string(jobs[refusal.job].line))
                  << ": " << refusalText(refusal) << '\n';
    }
    if (!refusals.empty()) {
        std::cerr << "netlark: nothing was sent\n";
    }
    return !refusals.empty();
}

// A failed send outranks every camera result. Otherwise the run is done only when each result is
// Confirmed or Unchanged; an empty list counts as done, as all_of holds on it.
int exitStatusOf(const std::vector<BatchResult>& results, bool sendFailed) {
    if (sendFailed) {
        return EXIT_NETWORK;
    }
    const bool done = std::ranges::all_of(results, [](BatchResult result) {
        return result == BatchResult::Confirmed || result == BatchResult::Unchanged;
    });
    return done ? EXIT_DONE : EXIT_CAMERA_FAILED;
}

// What each job would end as without sending anything, for a dry run's report.
std::vector<BatchResult> plannedResults(const std::vector<BatchJob>& jobs) {
    std::vector<BatchResult> results;
    std::ranges::transform(jobs, std::back_inserter(results), plannedResult);
    return results;
}

/// A run of the command's changes, from finding the cameras to the report.
class Changes {
public:
    // The summary line is left out when a single camera was named.
    explicit Changes(const ChangeRun& run)
        : m_run(run),
          m_report({.format = run.format, .summary = !run.oneCamera, .dryRun = run.dryRun}) {}

    int run(const std::vector<WantedChange>& wanted) {
        if (const std::optional<std::string> error = m_driver.start()) {
            std::cerr << "netlark: " << *error << '\n';
            return EXIT_NETWORK;
        }
        std::vector<BatchJob> jobs = find(wanted);
        if (m_driver.interrupted()) {
            // Nothing was sent: every camera reads "not sent".
            m_report.planned(jobs);
            m_report.finish(std::vector(jobs.size(), BatchResult::NotSent));
            return interruptedStatus(m_driver.interrupted());
        }
        // With one camera, jobs.front() is that camera's job; no order on it means it did not
        // answer the scan.
        if (m_run.oneCamera && !jobs.front().order) {
            std::cerr << "netlark: no camera with MAC " << macText(jobs.front().mac).view()
                      << " answered\n";
            return EXIT_CAMERA_FAILED;
        }
        // Every camera's new addresses are checked before the first request goes.
        if (reportRefusals(jobs, m_session.checkChanges(jobs), m_run)) {
            return EXIT_USAGE;
        }
        m_report.planned(jobs);
        // In a dry run, only a camera that was not found makes the status a failure; pending and
        // unchanged jobs count as done.
        if (m_run.dryRun) {
            const std::vector<BatchResult> results = plannedResults(jobs);
            m_report.finish(results);
            return std::ranges::find(results, BatchResult::NotFound) == results.end()
                       ? EXIT_DONE
                       : EXIT_CAMERA_FAILED;
        }
        // The undo file is written only when some job would really send. For example, when every
        // camera is already unchanged, no file is written.
        const bool anyToSend = std::ranges::any_of(
            jobs, [](const BatchJob& job) { return plannedResult(job) == BatchResult::Pending; });
        if (m_run.undoFile && anyToSend) {
            if (const std::optional<std::string> error = writeUndoFile(*m_run.undoFile, jobs)) {
                std::cerr << "netlark: " << terminalText(*error) << "\nnetlark: nothing was sent\n";
                return EXIT_USAGE;
            }
        }
        return change(std::move(jobs));
    }

private:
    // `found` latches once a CamerasFound effect is seen, and the wait also ends on any signal.
    // Planning follows either way, so every wanted MAC still gets a job.
    std::vector<BatchJob> find(const std::vector<WantedChange>& wanted) {
        bool found = false;
        m_session.findCameras(macsOf(wanted), m_run.timeout, Session::Clock::now());
        m_driver.runUntil([&] { return found || m_driver.interrupted() != 0; }, std::nullopt,
                          [&](const Effect& effect) {
                              found =
                                  found || std::holds_alternative<effects::CamerasFound>(effect);
                          });
        return m_session.planChanges(wanted);
    }

    // `interruptionsSeen` counts the signals already acted on, so each is acted on once. If two
    // arrive before the loop looks, the for loop calls stopBatch and then abortBatch in the same
    // pass. The wait resumes until BatchEnded arrives.
    int change(std::vector<BatchJob> jobs) {
        bool ended = false;
        int interruptionsSeen = 0;
        const BatchRun::Timing timing{.answerTimeout = m_run.timeout,
                                      .confirmWindow = m_run.timeout};
        m_session.startBatch(std::move(jobs), timing, Session::Clock::now());
        while (!ended) {
            m_driver.runUntil(
                [&] { return ended || m_driver.interruptions() != interruptionsSeen; },
                std::nullopt, [&](const Effect& effect) { take(effect, ended); });
            // The first signal sends no further request; a second one skips
            // what is left of the answer awaited and the confirming scan.
            for (; interruptionsSeen < m_driver.interruptions(); ++interruptionsSeen) {
                if (interruptionsSeen == 0) {
                    m_session.stopBatch(Session::Clock::now());
                } else {
                    m_session.abortBatch(Session::Clock::now());
                }
            }
        }
        // An interruption decides the status before any send failure or camera result does.
        const std::vector<BatchResult>& results = m_session.batch()->results();
        m_report.finish(results);
        if (m_driver.interrupted() != 0) {
            return interruptedStatus(m_driver.interrupted());
        }
        return exitStatusOf(results, m_driver.sendFailed());
    }

    // Each JobResult is reported as it arrives; `ended` stays true once the batch has ended.
    void take(const Effect& effect, bool& ended) {
        if (const auto* result = std::get_if<effects::JobResult>(&effect)) {
            m_report.result(result->job, result->result);
        }
        ended = ended || std::holds_alternative<effects::BatchEnded>(effect);
    }

    ChangeRun m_run;
    ChangeReport m_report;
    ProgramLink m_link;
    Session m_session;
    // Members are built in declaration order, so the session and the link exist before the driver
    // that takes them.
    CommandDriver m_driver{m_session, m_link.link()};
    // Made before the link starts its receiving thread, which then leaves
    // the signals to it.
    Interruption m_interruption{[this](int signal) { m_driver.interrupt(signal); }};
};

} // namespace

// A fresh Changes is made for each call, so no state carries over between runs.
int runChanges(const std::vector<WantedChange>& wanted, const ChangeRun& run) {
    return Changes(run).run(wanted);
}

} // namespace netlark
