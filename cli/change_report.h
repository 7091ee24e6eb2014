#pragma once

#include "cli/command_options.h"
#include "session/batch_run.h"

#include <span>
#include <string>
#include <vector>

namespace netlark {

/// What `set` and `apply` say as their run goes. In text, each camera's
/// line goes to standard output once its result is final, with its
/// addresses before and after ("CAM1 02:4C:00:00:00:01 192.0.2.21 ->
/// 192.0.2.50: confirmed"), a result still to be confirmed to standard
/// error, and the summary last, so that a report cut short still says what
/// was done. In JSON, one document at the end (see jsonReport()).
class ChangeReport {
public:
    struct Shape {
        ReportFormat format = ReportFormat::Text;
        /// A summary line after the cameras' lines (apply).
        bool summary = true;
        /// Nothing is sent: each camera would change or not.
        bool dryRun = false;
    };

    explicit ChangeReport(Shape shape);

    /// The jobs of the run, in order; each one's planned result follows.
    void planned(std::vector<BatchJob> jobs);
    /// A job's result has changed.
    void result(std::size_t job, BatchResult result);
    /// The run has ended, also when cut short: the lines not yet final, and
    /// the summary or the JSON document.
    void finish(std::span<const BatchResult> results);

private:
    void printLine(std::size_t job, BatchResult result);

    Shape m_shape;
    std::vector<BatchJob> m_jobs;
    std::vector<bool> m_printed;
};

/// The words of a result in a report line.
std::string resultText(BatchResult result, bool dryRun);

/// The JSON document of a run: every camera (its line, serial, MAC, family,
/// settings before and after, result), the count of each result, and
/// "changed", how many cameras now have new settings (would, in a dry run).
std::string jsonReport(std::span<const BatchJob> jobs, std::span<const BatchResult> results,
                       bool dryRun);

} // namespace netlark
