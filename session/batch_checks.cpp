/*
 * Runs the pre-send address checks over a batch's jobs in order and gives at most one refusal per
 * job. Jobs whose planned result is not Pending are skipped. Each remaining job is tested first
 * for bad settings, then for an IP held by another listed camera, then for an IP an earlier job
 * already claimed. The first check that fails records the refusal and moves on to the next job.
 */
#include "session/batch_checks.h"

#include "cameras/messages.h"

#include <unordered_map>

namespace netlark {

namespace {

// A line of 0 means the change came from no file line, so no reason text is given.
std::string onLine(int line) {
    return line > 0 ? "on line " + std::to_string(line) : std::string();
}

/// The job of the batch for `camera`, when one changes its IP address.
const BatchJob* readdressing(std::span<const BatchJob> jobs, const Camera& camera) {
    // Only a job that gives its camera a new IP counts, so a camera that keeps its own address
    // gives a plain "already used".
    for (const BatchJob& job : jobs) {
        if (job.order && sameCamera(job.order->camera, camera) &&
            job.order->settings.ip != job.order->camera.settings.ip) {
            return &job;
        }
    }
    return nullptr;
}

} // namespace

std::vector<JobRefusal> batchRefusals(const CameraTable& table, std::span<const BatchJob> jobs) {
    std::vector<JobRefusal> refusals;
    std::unordered_map<std::uint32_t, std::size_t> givenBy;
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        const BatchJob& job = jobs[index];
        if (plannedResult(job) != BatchResult::Pending) {
            continue;
        }
        const ChangeOrder& order = *job.order;
        if (std::optional<AddressRefusal> refused = settingsRefusal(order.settings)) {
            refusals.push_back({index, std::string(refused->message), std::move(refused->reason)});
            continue;
        }
        const Ipv4Address& ip = order.settings.ip;
        if (ip != order.camera.settings.ip) {
            // A job that keeps its camera's current IP skips this check, because that address
            // belongs to the camera itself.
            if (const Camera* holder = table.otherCameraAt(ip, order.camera.mac)) {
                // When the holder is being moved away by this same batch, the message says so and
                // points at that job's line.
                const BatchJob* moved = readdressing(jobs, *holder);
                refusals.push_back(
                    {index,
                     moved != nullptr ? messages::addressOfReaddressedCamera(holder->serial.view())
                                      : messages::addressAlreadyUsed(holder->serial.view()),
                     moved != nullptr ? onLine(moved->line) : std::string()});
                continue;
            }
        }
        // The IP is the key, as one number. The first job to reach an address claims it, and later
        // jobs are refused as "also given". Jobs refused above never claim an address.
        const auto [earlier, first] = givenBy.emplace(addressNumber(ip), index);
        if (!first) {
            const BatchJob& other = jobs[earlier->second];
            refusals.push_back({index,
                                messages::addressAlsoGiven(other.order->camera.serial.view()),
                                onLine(other.line)});
        }
    }
    return refusals;
}

} // namespace netlark
