/*
 * Prints the burst benchmark's results as a Markdown table: printTableHeader once, then printCase
 * for each case, with one row per receiving path that ran in at least one repetition. For each
 * path, printCase gathers per-repetition figures and reduces each to a minimum, median or maximum
 * through spreadOf. It compares every path against the bare loop held in slot 0 of each
 * repetition. When a case sent junk, junkColumns appends four more cells, so the header has to be
 * printed with withJunk for such runs.
 */
#include "bench/burst/burst_report.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace netlark::bench {

namespace {

struct Spread {
    double min = 0;
    double median = 0;
};

// Takes its own copy, so sorting leaves the caller's figures alone, and an empty list gives zeros.
// Even counts average the two middle values: {4, 1, 3, 2} sorts to {1, 2, 3, 4}, giving min 1 and
// median 2.5.
Spread spreadOf(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {values.front(), median};
}

double milliseconds(std::chrono::nanoseconds duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::string rateText(const std::optional<std::uint32_t>& rate) {
    return rate ? std::to_string(*rate) + "/s" : "max";
}

// Shows the first effective SO_RCVBUF found across repetitions and paths, as in "desktop (N)";
// when none was reported, only the limit's name.
std::string bufferText(const CaseResults& results) {
    std::string text = results.burst.buffer == BufferLimit::Asked ? "asked" : "desktop";
    for (const auto& repetition : results.repetitions) {
        for (const auto& listing : repetition) {
            if (listing && listing->effectiveBuffer) {
                return text + " (" + std::to_string(*listing->effectiveBuffer) + ")";
            }
        }
    }
    return text;
}

/// The emulator's reached rate over every burst of the case.
Spread camsimRate(const CaseResults& results) {
    std::vector<double> rates;
    for (const auto& repetition : results.repetitions) {
        for (const auto& listing : repetition) {
            if (listing && listing->sent) {
                rates.push_back(listing->sent->rate);
            }
        }
    }
    return spreadOf(rates);
}

/// The junk flood's columns for one path: how many it sent (fewest) and over
/// how long (median), and the window's boxes and rescan requests (most in a
/// repetition; "-" for the other paths).
std::string junkColumns(const CaseResults& results, std::size_t path) {
    std::vector<double> sent;
    std::vector<double> took;
    std::optional<WindowReaction> most;
    for (const auto& repetition : results.repetitions) {
        const auto& listing = repetition[path];
        if (!listing) {
            continue;
        }
        if (listing->junk) {
            sent.push_back(listing->junk->sent);
            took.push_back(milliseconds(listing->junk->took));
        }
        if (const auto& window = listing->window) {
            // The first window reaction seen seeds most, then each field keeps its own maximum, so
            // the three maxima may come from different repetitions.
            most = most.value_or(*window);
            most->boxesOverBurst = std::max(most->boxesOverBurst, window->boxesOverBurst);
            most->boxesInAll = std::max(most->boxesInAll, window->boxesInAll);
            most->rescanRequests = std::max(most->rescanRequests, window->rescanRequests);
        }
    }
    const std::string boxes =
        most ? std::to_string(most->boxesOverBurst) + " / " + std::to_string(most->boxesInAll)
             : "-";
    const std::string rescans = most ? std::to_string(most->rescanRequests) : "-";
    // snprintf cuts the cells short rather than write past the 128 bytes.
    char text[128];
    std::snprintf(text, sizeof text, " %.0f | %.1f | %s | %s |", spreadOf(sent).min,
                  spreadOf(took).median, boxes.c_str(), rescans.c_str());
    return text;
}

} // namespace

std::string_view pathName(ReceivePath path) {
    switch (path) {
    case ReceivePath::BareLoop:
        return "bare recvmmsg loop";
    case ReceivePath::BareAgain:
        return "bare recvmmsg loop, second run";
    case ReceivePath::Table:
        return "Receiver + CameraTable";
    case ReceivePath::Window:
        return "Receiver + window";
    }
    // Reached only by a value outside the enumerators, which then prints an empty path cell.
    return "";
}

void printTableHeader(bool withJunk) {
    std::printf(
        "| N | rate asked | camsim reached /s (median) | receive buffer (effective) | path | "
        "listed min / median | first sent to last listed ms min / median | x bare min / median | "
        "runs listing as many as bare | socket drops max | CPU ms median |");
    if (withJunk) {
        std::printf(" junk sent min | junk sent over ms median | message boxes over the burst / "
                    "in all max | rescan requests max |");
    }
    // Eleven separators match the eleven header cells, plus four for the junk columns.
    std::printf("\n|---|---|---|---|---|---|---|---|---|---|---|%s\n",
                withJunk ? "---|---|---|---|" : "");
}

void printCase(const CaseResults& results) {
    const Spread reached = camsimRate(results);
    for (std::size_t p = 0; p < ALL_PATHS.size(); ++p) {
        std::vector<double> listed;
        std::vector<double> times;
        std::vector<double> ratios;
        std::vector<double> cpu;
        int asManyAsBare = 0;
        std::uint64_t drops = 0;
        for (const auto& repetition : results.repetitions) {
            const auto& listing = repetition[p];
            if (!listing) {
                continue;
            }
            listed.push_back(listing->listed);
            const auto time = listing->timeToList();
            if (time) {
                times.push_back(milliseconds(*time));
            }
            const auto& bare = repetition[0];
            // For the bare loop's own slot this always holds, since its count equals itself, so
            // its row shows how many repetitions it ran in.
            if (bare && listing->listed >= bare->listed) {
                ++asManyAsBare;
            }
            const auto bareTime = bare ? bare->timeToList() : std::nullopt;
            // A ratio needs both times and a bare time above zero, so repetitions where either
            // path listed nothing are left out of the x bare column instead of counting as zero.
            if (time && bareTime && bareTime->count() > 0) {
                ratios.push_back(static_cast<double>(time->count()) /
                                 static_cast<double>(bareTime->count()));
            }
            drops = std::max(drops, listing->socketDrops);
            cpu.push_back(milliseconds(listing->cpu));
        }
        // A path that ran in no repetition of the case gets no row.
        if (listed.empty()) {
            continue;
        }
        const Spread count = spreadOf(listed);
        const Spread time = spreadOf(times);
        const Spread ratio = spreadOf(ratios);
        std::printf(
            "| %u | %s | %.0f | %s | %s | %.0f / %.0f | %.1f / %.1f | %.2f / %.2f | %d/%zu | "
            "%llu | %.0f |",
            results.burst.count, rateText(results.burst.rate).c_str(), reached.median,
            bufferText(results).c_str(), std::string(pathName(ALL_PATHS[p])).c_str(), count.min,
            count.median, time.min, time.median, ratio.min, ratio.median, asManyAsBare,
            listed.size(), static_cast<unsigned long long>(drops), spreadOf(cpu).median);
        // These cells are added only when the case sent junk, matching a header printed with
        // withJunk.
        if (results.burst.junk > 0) {
            std::fputs(junkColumns(results, p).c_str(), stdout);
        }
        std::fputs("\n", stdout);
    }
    // The case's rows are flushed together, so they appear as soon as the case is done.
    std::fflush(stdout);
}

} // namespace netlark::bench
