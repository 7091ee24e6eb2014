/*
 * Builds the JSON report of a batch by hand in one string, with keys and values escaped through
 * appendJsonString. Each job gets one object: its line, serial, MAC, family, settings before and
 * after, and a result key. Then come a count per result and the number changed. In a dry run the
 * pending cameras are reported as "would_change" instead of "not_sent", and the counts follow that
 * choice. `results` is read at each index of `jobs`, so it must be at least as long.
 */
#include "cameras/camera_text.h"
#include "cameras/listing_text.h"
#include "cli/change_report.h"
#include "session/batch_outcome.h"

namespace netlark {

namespace {

// Changed and NotConfirmed share "not_confirmed". NotSent, SendFailed and any value outside the
// listed cases reach the "not_sent" after the switch.
std::string_view resultKey(BatchResult result, bool dryRun) {
    switch (result) {
    case BatchResult::Confirmed:
        return "confirmed";
    case BatchResult::Unchanged:
        return "unchanged";
    case BatchResult::Refused:
        return "refused";
    case BatchResult::NoAnswer:
        return "no_answer";
    case BatchResult::Changed:
    case BatchResult::NotConfirmed:
        return "not_confirmed";
    case BatchResult::NotFound:
        return "not_found";
    case BatchResult::Pending:
        return dryRun ? "would_change" : "not_sent";
    case BatchResult::NotSent:
    case BatchResult::SendFailed:
        break;
    }
    return "not_sent";
}

void appendSettings(std::string& out, const NetworkSettings& settings) {
    const std::pair<std::string_view, const Ipv4Address*> fields[] = {
        {"ip", &settings.ip},
        {"gateway", &settings.gateway},
        {"mask", &settings.subnetMask},
        {"dns", &settings.dns}};
    out += '{';
    for (const auto& [name, address] : fields) {
        // Every field but the first, "ip", is preceded by a comma.
        if (name != "ip") {
            out += ", ";
        }
        appendJsonString(out, name);
        out += ": ";
        appendJsonString(out, dottedText(*address).view());
    }
    out += '}';
}

void appendCamera(std::string& out, const BatchJob& job, BatchResult result, bool dryRun) {
    out += "{\"line\": ";
    // A line of 0 or below is written as JSON null.
    out += job.line > 0 ? std::to_string(job.line) : "null";
    out += ", \"serial\": ";
    // Without an order, the serial, family and both settings are written as null. The MAC always
    // comes from the job itself.
    if (job.order) {
        appendJsonString(out, job.order->camera.serial.view());
    } else {
        out += "null";
    }
    out += ", \"mac\": ";
    appendJsonString(out, macText(job.mac).view());
    out += ", \"family\": ";
    if (job.order) {
        appendJsonString(out, familyText(job.order->camera.family));
        out += ", \"before\": ";
        appendSettings(out, job.order->camera.settings);
        out += ", \"after\": ";
        appendSettings(out, job.order->settings);
    } else {
        out += "null, \"before\": null, \"after\": null";
    }
    out += ", \"result\": ";
    appendJsonString(out, resultKey(result, dryRun));
    out += '}';
}

} // namespace

std::string jsonReport(std::span<const BatchJob> jobs, std::span<const BatchResult> results,
                       bool dryRun) {
    std::string out = "{\n  \"cameras\": [";
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        out += job == 0 ? "\n    " : ",\n    ";
        appendCamera(out, jobs[job], results[job], dryRun);
    }
    // An empty list closes on its own line as "[],", not with a blank indented line.
    out += jobs.empty() ? "],\n" : "\n  ],\n";

    const BatchTally tally = tallyBatch(results);
    // In a dry run the tally's notSent count is moved to would_change, and not_sent shows 0. For
    // example, 3 not sent out of 5 in a dry run gives not_sent 0, would_change 3 and changed 3.
    const int wouldChange = dryRun ? tally.notSent : 0;
    const std::pair<std::string_view, int> counts[] = {{"confirmed", tally.confirmed},
                                                       {"unchanged", tally.unchanged},
                                                       {"refused", tally.refused},
                                                       {"no_answer", tally.noAnswer},
                                                       {"not_confirmed", tally.notConfirmed},
                                                       {"not_found", tally.notFound},
                                                       {"not_sent", dryRun ? 0 : tally.notSent}};
    out += "  \"counts\": {";
    for (const auto& [key, count] : counts) {
        // "confirmed" is the first key, so it alone goes without a comma.
        out += key == "confirmed" ? "" : ", ";
        appendJsonString(out, key);
        out += ": " + std::to_string(count);
    }
    if (dryRun) {
        out += ", \"would_change\": " + std::to_string(wouldChange);
    }
    // changed is the would_change count in a dry run, else the confirmed count.
    out += "},\n  \"changed\": " + std::to_string(dryRun ? wouldChange : tally.confirmed) + "\n}\n";
    return out;
}

} // namespace netlark
