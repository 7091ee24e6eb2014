#include "cameras/address_checks.h"
#include "cameras/admin_text.h"
#include "cli/apply_file.h"
#include "cli/batch_report.h"
#include "cli/camera_link.h"
#include "cli/camera_lookup.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/password.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace netlark {

namespace {

/// How long the scan before the changes listens for the file's cameras.
constexpr std::chrono::seconds SCAN_TIME{3};

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return file.bad() ? std::nullopt : std::optional(text.str());
}

void reportErrors(const std::string& file, const std::vector<ApplyError>& errors) {
    for (const ApplyError& error : errors) {
        std::cerr << file << ':' << error.line << ": " << error.message << '\n';
    }
    std::cerr << "netlark: nothing was sent\n";
}

/// Each row's ID and password: its own cells, else --id and the password
/// the command was given.
std::vector<ApplyError> checkCredentials(const std::vector<ApplyRow>& rows,
                                         const ApplyOptions& options,
                                         const std::optional<std::string>& password) {
    std::vector<ApplyError> errors;
    for (const ApplyRow& row : rows) {
        if (!row.id && !options.adminId) {
            errors.push_back({row.line, "no admin ID: give --id or an id column"});
        }
        if (!row.password && !password) {
            errors.push_back({row.line,
                              "no password: set NETLARK_PASSWORD, run from a terminal, or give a "
                              "password column"});
        }
    }
    return errors;
}

bool everyRowHasItsPassword(const std::vector<ApplyRow>& rows) {
    return std::ranges::all_of(rows, [](const ApplyRow& row) { return row.password.has_value(); });
}

/// "a.b.c.d" or, when it changes, "a.b.c.d -> e.f.g.h".
std::string change(const Ipv4Address& from, const Ipv4Address& to) {
    const std::string old(dottedCell(from).view());
    return from == to ? old : old + " -> " + std::string(dottedCell(to).view());
}

std::string plannedChange(const BatchJob& job) {
    const NetworkSettings now = changedSettings(job.camera, {});
    return "ip " + change(now.ip, job.settings.ip) + ", mask " +
           change(now.subnetMask, job.settings.subnetMask) + ", gateway " +
           change(now.gateway, job.settings.gateway) + ", dns " + change(now.dns, job.settings.dns);
}

} // namespace

int runApply(const ApplyOptions& options) {
    const std::optional<std::string> text = readFile(options.file);
    if (!text) {
        std::cerr << "netlark: cannot read " << options.file << ": " << std::strerror(errno)
                  << '\n';
        return EXIT_USAGE;
    }
    auto parsed = readApplyFile(*text);
    if (const auto* errors = std::get_if<std::vector<ApplyError>>(&parsed)) {
        reportErrors(options.file, *errors);
        return EXIT_USAGE;
    }
    const std::vector<ApplyRow>& rows = std::get<std::vector<ApplyRow>>(parsed);
    std::optional<std::string> password;
    if (!options.dryRun && !everyRowHasItsPassword(rows)) {
        password = readPassword();
        if (password && !isAdminText(*password)) {
            std::cerr << "netlark: the password must be 1 to 10 printable ASCII characters\n";
            return EXIT_USAGE;
        }
    }
    if (!options.dryRun) {
        if (const std::vector<ApplyError> errors = checkCredentials(rows, options, password);
            !errors.empty()) {
            reportErrors(options.file, errors);
            return EXIT_USAGE;
        }
    }

    CameraLink link;
    if (const std::optional<std::string> error = link.openAndScan()) {
        std::cerr << "netlark: " << *error << '\n';
        return EXIT_NETWORK;
    }
    CameraTable table;
    link.scanInto(table, CameraLink::Clock::now() + SCAN_TIME, [&] {
        return std::ranges::all_of(
            rows, [&](const ApplyRow& row) { return findCamera(table, row.mac).has_value(); });
    });

    // Every camera's new addresses are checked before the first request goes.
    std::vector<BatchJob> jobs;
    std::vector<std::string> notFound;
    std::vector<ApplyError> errors;
    for (const ApplyRow& row : rows) {
        const std::optional<int> found = findCamera(table, row.mac);
        if (!found) {
            notFound.push_back(std::string(macCell(row.mac).view()) + ": not found");
            continue;
        }
        const CameraRow& camera = table.row(*found);
        BatchJob job{camera, table.arrivalInterface(*found),
                     changedSettings(camera, {row.ip, row.gateway, row.mask, row.dns}),
                     row.id.value_or(options.adminId.value_or("")),
                     row.password.value_or(password.value_or(""))};
        if (const std::optional<std::string_view> refusal = settingsRefusal(job.settings)) {
            errors.push_back({row.line, std::string(refusal->data(), refusal->size())});
        }
        jobs.push_back(std::move(job));
    }
    if (!errors.empty()) {
        reportErrors(options.file, errors);
        return EXIT_USAGE;
    }

    if (options.dryRun) {
        for (const BatchJob& job : jobs) {
            std::cout << cameraLine(job.camera, plannedChange(job)) << '\n';
        }
        for (const std::string& line : notFound) {
            std::cout << line << '\n';
        }
        return notFound.empty() ? EXIT_DONE : EXIT_CAMERA_FAILED;
    }

    BatchRun batch(std::move(jobs), {.answerTimeout = options.timeout});
    link.runBatch(batch);
    for (std::size_t i = 0; i < batch.jobs().size(); ++i) {
        std::cout << cameraLine(batch.jobs()[i].camera, resultText(batch.results()[i])) << '\n';
    }
    for (const std::string& line : notFound) {
        std::cout << line << '\n';
    }
    std::cout << batchSummary(batch.results(), static_cast<int>(notFound.size())) << '\n';

    const auto& results = batch.results();
    if (std::ranges::find(results, BatchResult::SendFailed) != results.end()) {
        return EXIT_NETWORK;
    }
    const bool allConfirmed = std::ranges::all_of(
        results, [](BatchResult result) { return result == BatchResult::Confirmed; });
    return allConfirmed && notFound.empty() ? EXIT_DONE : EXIT_CAMERA_FAILED;
}

} // namespace netlark
