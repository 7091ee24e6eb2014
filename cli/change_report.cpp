/*
 * Turns a batch run's jobs and results into a report: one text line per camera, progress notes on
 * standard error, and then a summary or a single JSON document. planned() must come first, because
 * it stores the jobs and sizes the printed flags that result() and finish() index by job number.
 * For a text report of a real run, result() prints a camera's line as soon as its result is final
 * and notes interim results. finish() then prints every line not yet printed, with m_printed
 * keeping any camera from appearing twice, and adds the summary when the shape asks for it. JSON
 * reports and dry runs print nothing until finish().
 */
#include "cli/change_report.h"

#include "cameras/camera_text.h"
#include "cameras/listing_text.h"
#include "cli/output.h"
#include "session/batch_outcome.h"

#include <iostream>

namespace netlark {

namespace {

// A result is final when the report treats it as settled: every result except Pending, Changed and
// NoAnswer, which result() shows as still to be confirmed or looked for.
bool isFinal(BatchResult result) {
    return result != BatchResult::Pending && result != BatchResult::Changed &&
           result != BatchResult::NoAnswer;
}

/// "a.b.c.d" or, when it changes, "a.b.c.d -> e.f.g.h".
std::string change(const Ipv4Address& from, const Ipv4Address& to) {
    const std::string old(dottedText(from).view());
    return from == to ? old : old + " -> " + std::string(dottedText(to).view());
}

/// The camera's IP address before and after, then any other address the
/// job changes.
std::string addressChanges(const ChangeOrder& order) {
    const NetworkSettings& now = order.camera.settings;
    const NetworkSettings& next = order.settings;
    std::string text = change(now.ip, next.ip);
    const std::pair<const char*, std::pair<Ipv4Address, Ipv4Address>> others[] = {
        {"mask", {now.subnetMask, next.subnetMask}},
        {"gateway", {now.gateway, next.gateway}},
        {"dns", {now.dns, next.dns}}};
    for (const auto& [name, values] : others) {
        if (values.first != values.second) {
            text.append(", ").append(name).append(" ").append(change(values.first, values.second));
        }
    }
    return text;
}

/// "SERIAL MAC ADDRESSES: what", or "MAC: what" for a camera that did not answer.
std::string cameraLine(const BatchJob& job, std::string_view what) {
    std::string line;
    // The serial and the address changes come only from the job's order, so a job without one gets
    // just its MAC.
    if (job.order) {
        line.append(terminalText(job.order->camera.serial.view())).append(" ");
    }
    line.append(macText(job.mac).view());
    if (job.order) {
        line.append(" ").append(addressChanges(*job.order));
    }
    return line.append(": ").append(what);
}

// All counts come from tallyBatch over every result. A dry run shows only the would-change
// (notSent), unchanged and not-found counts. A real run always shows the five main counts, and
// adds not sent and unchanged only when they are nonzero, as in "3 changed and confirmed, 0
// refused, 1 no answer, 0 not found, 0 changed but not confirmed, 2 not sent".
std::string summary(std::span<const BatchResult> results, bool dryRun) {
    const BatchTally tally = tallyBatch(results);
    if (dryRun) {
        return std::to_string(tally.notSent) + " would change, " + std::to_string(tally.unchanged) +
               " unchanged, " + std::to_string(tally.notFound) + " not found";
    }
    std::string text = std::to_string(tally.confirmed) + " changed and confirmed, " +
                       std::to_string(tally.refused) + " refused, " +
                       std::to_string(tally.noAnswer) + " no answer, " +
                       std::to_string(tally.notFound) + " not found, " +
                       std::to_string(tally.notConfirmed) + " changed but not confirmed";
    if (tally.notSent != 0) {
        text += ", " + std::to_string(tally.notSent) + " not sent";
    }
    if (tally.unchanged != 0) {
        text += ", " + std::to_string(tally.unchanged) + " unchanged";
    }
    return text;
}

} // namespace

// Pending means nothing was sent, which in a dry run is the planned change. Confirmed and
// NotConfirmed get this report's own wording, and every other result uses batchResultText.
std::string resultText(BatchResult result, bool dryRun) {
    switch (result) {
    case BatchResult::Pending:
        return dryRun ? "would change" : "not sent";
    case BatchResult::Confirmed:
        return "changed and confirmed";
    case BatchResult::NotConfirmed:
        return "changed, but still announces its old addresses";
    default:
        return std::string(batchResultText(result));
    }
}

ChangeReport::ChangeReport(Shape shape) : m_shape(shape) {}

void ChangeReport::planned(std::vector<BatchJob> jobs) {
    m_jobs = std::move(jobs);
    // Sets one cleared flag per job so printLine can tell which cameras are still unprinted; it
    // must run before result() or finish() index into it.
    m_printed.assign(m_jobs.size(), false);
}

void ChangeReport::result(std::size_t job, BatchResult result) {
    // Lines are printed live only for text reports of real runs; JSON reports and dry runs wait
    // for finish().
    if (m_shape.format != ReportFormat::Text || m_shape.dryRun) {
        return;
    }
    if (isFinal(result)) {
        printLine(job, result);
    } else if (result != BatchResult::Pending) {
        std::cerr << "netlark: "
                  << cameraLine(m_jobs[job], result == BatchResult::Changed
                                                 ? "changed, to be confirmed"
                                                 : "no answer, to be looked for once more")
                  << '\n';
    }
}

void ChangeReport::printLine(std::size_t job, BatchResult result) {
    // Printing at most once per job lets both result() and finish() call this without repeating a
    // camera's line.
    if (!m_printed[job]) {
        m_printed[job] = true;
        printOut(cameraLine(m_jobs[job], resultText(result, m_shape.dryRun)) + "\n");
    }
}

void ChangeReport::finish(std::span<const BatchResult> results) {
    // A JSON report is one document built from all jobs and results, so no camera lines or summary
    // are printed beside it.
    if (m_shape.format == ReportFormat::Json) {
        printOut(jsonReport(m_jobs, results, m_shape.dryRun));
        return;
    }
    // Walks the results in job order. Jobs already printed live are skipped by printLine, so a run
    // cut short still gets a line for each remaining job. results must be no longer than the jobs
    // given to planned().
    for (std::size_t job = 0; job < results.size(); ++job) {
        printLine(job, results[job]);
    }
    if (m_shape.summary) {
        printOut(summary(results, m_shape.dryRun) + "\n");
    }
}

} // namespace netlark
