#include "cameras/address_checks.h"
#include "cameras/admin_text.h"
#include "cli/batch_report.h"
#include "cli/camera_link.h"
#include "cli/camera_lookup.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/password.h"

#include <iostream>

namespace netlark {

namespace {

/// How long a scan looks for the one camera to change.
constexpr std::chrono::seconds SCAN_TIME{3};

int exitStatusOf(BatchResult result) {
    switch (result) {
    case BatchResult::Changed:
        return EXIT_DONE;
    case BatchResult::SendFailed:
        return EXIT_NETWORK;
    default:
        return EXIT_CAMERA_FAILED;
    }
}

} // namespace

int runSet(const SetOptions& options) {
    const std::optional<std::string> password = readPassword();
    if (!password) {
        std::cerr << "netlark: no password: set NETLARK_PASSWORD, or run from a terminal to be "
                     "asked for it\n";
        return EXIT_USAGE;
    }
    if (!isAdminText(*password)) {
        std::cerr << "netlark: the password must be 1 to 10 printable ASCII characters\n";
        return EXIT_USAGE;
    }

    CameraLink link;
    if (const std::optional<std::string> error = link.openAndScan()) {
        std::cerr << "netlark: " << *error << '\n';
        return EXIT_NETWORK;
    }
    CameraTable table;
    link.scanInto(table, CameraLink::Clock::now() + SCAN_TIME,
                  [&] { return findCamera(table, options.mac).has_value(); });
    const std::optional<int> found = findCamera(table, options.mac);
    if (!found) {
        std::cerr << "netlark: no camera with MAC " << macCell(options.mac).view() << " answered\n";
        return EXIT_CAMERA_FAILED;
    }

    const CameraRow& camera = table.row(*found);
    BatchJob job{camera, table.arrivalInterface(*found),
                 changedSettings(camera, {options.ip, options.gateway, options.mask, options.dns}),
                 options.adminId, *password};
    if (const std::optional<std::string_view> refusal = settingsRefusal(job.settings)) {
        std::cerr << "netlark: " << *refusal << ": nothing was sent\n";
        return EXIT_USAGE;
    }
    BatchRun batch({std::move(job)}, {.answerTimeout = options.timeout, .confirm = false});
    link.runBatch(batch);
    const BatchResult result = batch.results().front();
    std::cout << cameraLine(camera, resultText(result)) << '\n';
    return exitStatusOf(result);
}

} // namespace netlark
