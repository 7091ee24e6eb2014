#include "cli/batch_command.h"

#include "cameras/camera_text.h"
#include "cli/batch_report.h"
#include "cli/command_driver.h"
#include "cli/exit_status.h"
#include "link/udp_camera_link.h"
#include "transport/host_adapter.h"
#include "transport/network_adapters.h"
#include "transport/program_receiver.h"

#include <algorithm>
#include <iostream>

namespace netlark {

namespace {

std::vector<MacAddress> macsOf(const std::vector<WantedChange>& wanted) {
    std::vector<MacAddress> macs;
    std::ranges::transform(wanted, std::back_inserter(macs), &WantedChange::mac);
    return macs;
}

bool reportRefusals(const std::vector<BatchJob>& jobs, const std::vector<JobRefusal>& refusals,
                    const ChangeRun& run) {
    for (const JobRefusal& refusal : refusals) {
        const BatchJob& job = jobs[refusal.job];
        std::cerr << (run.file.empty() ? "netlark" : run.file + ":" + std::to_string(job.line))
                  << ": " << refusalText(refusal) << '\n';
    }
    if (!refusals.empty()) {
        std::cerr << "netlark: nothing was sent\n";
    }
    return !refusals.empty();
}

int exitStatusOf(const std::vector<BatchResult>& results, bool sendFailed) {
    if (sendFailed) {
        return EXIT_NETWORK;
    }
    const bool done = std::ranges::all_of(results, [](BatchResult result) {
        return result == BatchResult::Confirmed || result == BatchResult::Unchanged;
    });
    return done ? EXIT_DONE : EXIT_CAMERA_FAILED;
}

} // namespace

int runChanges(const std::vector<WantedChange>& wanted, const ChangeRun& run) {
    UdpRequestSender sender;
    Receiver receiver(PROGRAM_RECEIVER_OPTIONS);
    UdpCameraLink link(sender, receiver, readHostAdapterAddress, localNetworks);
    Session session;
    CommandDriver driver(session, link);
    if (const std::optional<std::string> error = driver.start()) {
        std::cerr << "netlark: " << *error << '\n';
        return EXIT_NETWORK;
    }

    bool found = false;
    session.findCameras(macsOf(wanted), run.timeout, Session::Clock::now());
    driver.runUntil([&] { return found; }, std::nullopt, [&](const Effect& effect) {
        found = found || std::holds_alternative<effects::CamerasFound>(effect);
    });
    std::vector<BatchJob> jobs = session.planChanges(wanted);
    if (run.oneCamera && !jobs.front().order) {
        std::cerr << "netlark: no camera with MAC " << macText(jobs.front().mac).view()
                  << " answered\n";
        return EXIT_CAMERA_FAILED;
    }
    // Every camera's new addresses are checked before the first request goes.
    if (reportRefusals(jobs, session.checkChanges(jobs), run)) {
        return EXIT_USAGE;
    }
    if (run.dryRun) {
        printPlan(jobs);
        const bool allFound = std::ranges::all_of(jobs, [](const BatchJob& job) {
            return plannedResult(job) != BatchResult::NotFound;
        });
        return allFound ? EXIT_DONE : EXIT_CAMERA_FAILED;
    }

    bool ended = false;
    const BatchRun::Timing timing{.answerTimeout = run.timeout, .confirmWindow = run.timeout};
    session.startBatch(std::move(jobs), timing, Session::Clock::now());
    driver.runUntil([&] { return ended; }, std::nullopt, [&](const Effect& effect) {
        ended = ended || std::holds_alternative<effects::BatchEnded>(effect);
    });
    const BatchRun& batch = *session.batch();
    printOutcome(batch.jobs(), batch.results(), !run.oneCamera);
    return exitStatusOf(batch.results(), driver.sendFailed());
}

} // namespace netlark
