/*
 * Turns a batch into command-line text. printPlan shows a dry run's old and new addresses per
 * camera, and printOutcome shows each camera's result with an optional tally from tallyBatch. Both
 * shape their lines through cameraLine, which drops the serial for a camera that never answered.
 */
#include "cli/batch_report.h"

#include "cameras/camera_text.h"
#include "session/batch_outcome.h"

#include <iostream>

namespace netlark {

namespace {

/// "SERIAL MAC: what", or "MAC: what" for a camera that did not answer.
std::string cameraLine(const BatchJob& job, std::string_view what) {
    std::string line;
    // Only a job with an order has a camera, and so a serial, to show.
    if (job.order) {
        line.append(job.order->camera.serial.view()).append(" ");
    }
    line.append(macText(job.mac).view()).append(": ").append(what);
    return line;
}

/// "a.b.c.d" or, when it changes, "a.b.c.d -> e.f.g.h".
std::string change(const Ipv4Address& from, const Ipv4Address& to) {
    const std::string old(dottedText(from).view());
    return from == to ? old : old + " -> " + std::string(dottedText(to).view());
}

std::string plannedChange(const ChangeOrder& order) {
    const NetworkSettings& now = order.camera.settings;
    const NetworkSettings& next = order.settings;
    return "ip " + change(now.ip, next.ip) + ", mask " + change(now.subnetMask, next.subnetMask) +
           ", gateway " + change(now.gateway, next.gateway) + ", dns " + change(now.dns, next.dns);
}

// The first five counts are always printed; "not sent" and "unchanged" appear only when nonzero.
// For example, two confirmed and one unchanged give "2 changed and confirmed, 0 refused, 0 no
// answer, 0 not found, 0 changed but not confirmed, 1 unchanged".
std::string summary(std::span<const BatchResult> results) {
    const BatchTally tally = tallyBatch(results);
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

// Three results get command-line wording; a job still Pending when the batch ends reads "not
// sent". The rest take batchResultText.
std::string resultText(BatchResult result) {
    switch (result) {
    case BatchResult::Confirmed:
        return "changed and confirmed";
    case BatchResult::NotConfirmed:
        return "changed, but still announces its old addresses";
    case BatchResult::Pending:
        return "not sent";
    default:
        return std::string(batchResultText(result));
    }
}

// Unlike the message, the reason is optional and appears in brackets only when set.
std::string refusalText(const JobRefusal& refusal) {
    return refusal.reason.empty() ? refusal.message
                                  : refusal.message + " (" + refusal.reason + ")";
}

void printOutcome(std::span<const BatchJob> jobs, std::span<const BatchResult> results,
                  bool withSummary) {
    // Results are indexed by job, so `results` must hold at least as many entries as `jobs`.
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        std::cout << cameraLine(jobs[job], resultText(results[job])) << '\n';
    }
    if (withSummary) {
        std::cout << summary(results) << '\n';
    }
}

void printPlan(std::span<const BatchJob> jobs) {
    for (const BatchJob& job : jobs) {
        switch (plannedResult(job)) {
        case BatchResult::NotFound:
            std::cout << cameraLine(job, "not found") << '\n';
            break;
        case BatchResult::Unchanged:
            std::cout << cameraLine(job, "unchanged") << '\n';
            break;
        // The default case dereferences job.order, so it relies on a job without an order being
        // planned as NotFound.
        default:
            std::cout << cameraLine(job, plannedChange(*job.order)) << '\n';
        }
    }
}

} // namespace netlark
