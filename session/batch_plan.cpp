/*
 * Builds a batch from the listed cameras and turns the user's form into change jobs. batchSetup()
 * gathers the shown cameras and the addresses to keep free. previewAddresses() quietly gives what
 * each camera would get while the user types. planBatch() runs the full checks in a fixed order
 * and returns either the first refusal's message or the jobs, each with its camera's index.
 * jobsFor() instead builds jobs from changes asked for by MAC address, keeping a camera's
 * announced addresses where none is given.
 */
#include "session/batch_plan.h"

#include "cameras/address_checks.h"
#include "cameras/messages.h"
#include "session/batch_checks.h"

#include <algorithm>
#include <array>
#include <utility>

namespace netlark {

namespace {

constexpr Ipv4Address NO_GATEWAY{0, 0, 0, 0};

// Every camera gets the form's mask, gateway and DNS; only the IP differs from camera to camera.
NetworkSettings settingsWith(const BatchForm& form, const Ipv4Address& ip) {
    return {ip, form.subnetMask.octets, form.gateway.octets, form.dns.octets};
}

std::optional<NewAddresses> assign(const BatchForm& form, std::span<const BatchCamera> cameras,
                                   const AddressesInUse& inUse) {
    // Every camera goes in, checked or not, each with its current IP, so the result lines up by
    // index with `cameras`.
    std::vector<AssignedCamera> assigned;
    assigned.reserve(cameras.size());
    for (const BatchCamera& camera : cameras) {
        assigned.push_back({camera.camera.settings.ip, camera.checked});
    }
    const Ipv4Address gateway = form.gateway.complete() ? form.gateway.octets : NO_GATEWAY;
    return assignAddresses(form.firstIp.octets, form.subnetMask.octets, gateway, assigned, inUse);
}

/// Each checked camera's own IP address, for a batch that keeps them.
NewAddresses ownAddresses(std::span<const BatchCamera> cameras) {
    NewAddresses addresses;
    addresses.reserve(cameras.size());
    for (const BatchCamera& camera : cameras) {
        // An unchecked camera gets nullopt, which keeps the result the same length as `cameras`.
        addresses.push_back(camera.checked ? std::optional(camera.camera.settings.ip)
                                           : std::nullopt);
    }
    return addresses;
}

std::optional<std::string_view> incompleteField(const BatchForm& form) {
    // The first IP is checked only when addresses are not kept, since keeping them leaves it
    // unread.
    if (!form.keepAddresses && !form.firstIp.complete()) {
        return messages::INVALID_IP;
    }
    // The other fields are checked in the form's order, so the first incomplete one picks the
    // message.
    const std::array<std::pair<const AddressFieldValue*, std::string_view>, 3> fields{{
        {&form.subnetMask, messages::INVALID_SUBNET_MASK},
        {&form.gateway, messages::INVALID_GATEWAY},
        {&form.dns, messages::INVALID_DNS},
    }};
    for (const auto& [field, message] : fields) {
        if (!field->complete()) {
            return message;
        }
    }
    return std::nullopt;
}

std::optional<int> findByMac(const CameraTable& table, const MacAddress& mac) {
    // Linux is tried first, so if both families list the same MAC, the Linux row is used.
    if (const std::optional<int> linux = table.find(CameraFamily::Linux, mac)) {
        return linux;
    }
    return table.find(CameraFamily::VxWorks, mac);
}

} // namespace

BatchSetup batchSetup(const CameraTable& table, std::span<const int> shownRows,
                      std::optional<int> selected, std::span<const SubnetAddress> localNetworks) {
    BatchSetup setup;
    // `selected` becomes an index into setup.cameras. It stays empty when that row is not shown,
    // and also when `selected` is nullopt, because the comparison is then false.
    for (const int row : shownRows) {
        if (row == selected) {
            setup.selected = static_cast<int>(setup.cameras.size());
        }
        setup.cameras.push_back({table.camera(row), table.arrivalAdapter(row)});
    }
    // Every table row counts here, not only the shown ones, so hidden cameras' addresses stay free
    // too.
    for (int row = 0; row < table.size(); ++row) {
        setup.listedAddresses.push_back(table.camera(row).settings.ip);
    }
    for (const SubnetAddress& network : localNetworks) {
        setup.computerAddresses.push_back(network.address);
    }
    return setup;
}

std::optional<NewAddresses> previewAddresses(const BatchForm& form,
                                             std::span<const BatchCamera> cameras,
                                             const AddressesInUse& inUse) {
    // Keeping addresses needs no valid first IP or mask, so the preview can be given at once.
    if (form.keepAddresses) {
        return ownAddresses(cameras);
    }
    // Checked before assign(), so assigning never starts from a half-typed address, a mask with
    // gaps or an unusable first host.
    if (!form.firstIp.complete() || !form.subnetMask.complete() ||
        !isContiguousMask(form.subnetMask.octets) ||
        !isUsableHostAddress(form.firstIp.octets, form.subnetMask.octets)) {
        return std::nullopt;
    }
    return assign(form, cameras, inUse);
}

std::variant<std::string, BatchPlan> planBatch(const BatchForm& form,
                                               std::span<const BatchCamera> cameras,
                                               const AddressesInUse& inUse,
                                               const CameraTable& table) {
    // An empty ID or password refuses the batch before any address is looked at.
    if (form.adminId.empty() || form.adminPassword.empty()) {
        return std::string(messages::CREDENTIALS_MISSING);
    }
    if (const std::optional<std::string_view> missing = incompleteField(form)) {
        return std::string(*missing);
    }
    if (!form.keepAddresses) {
        // Only the first address is checked here; the addresses assign() counts up from it are
        // checked per job by batchRefusals() below.
        if (const auto refusal = settingsRefusal(settingsWith(form, form.firstIp.octets))) {
            return std::string(refusal->message);
        }
    }
    const std::optional<NewAddresses> addresses =
        form.keepAddresses ? ownAddresses(cameras) : assign(form, cameras, inUse);
    if (!addresses) {
        return messages::notEnoughAddresses(static_cast<std::size_t>(std::ranges::count_if(
            cameras, [](const BatchCamera& camera) { return camera.checked; })));
    }
    BatchPlan plan;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // Only checked cameras get a job. cameraOfJob maps each job back to its camera: with the
        // second of three cameras unchecked, jobs 0 and 1 map to cameras 0 and 2.
        if (const std::optional<Ipv4Address>& ip = (*addresses)[i]) {
            plan.jobs.push_back(
                {.mac = cameras[i].camera.mac,
                 .order = ChangeOrder{cameras[i].camera, settingsWith(form, *ip),
                                      std::string(form.adminId), std::string(form.adminPassword),
                                      cameras[i].arrivalAdapter}});
            plan.cameraOfJob.push_back(i);
        }
    }
    // Counting up through a very wide subnet can reach loopback or multicast
    // addresses, which no camera may be given.
    if (const std::vector<JobRefusal> refusals = batchRefusals(table, plan.jobs);
        !refusals.empty()) {
        // Only the first refusal, in job order, is reported.
        const JobRefusal& refusal = refusals.front();
        if (!form.keepAddresses) {
            return refusal.message;
        }
        // Each camera's own address is checked: the message says whose.
        const std::string camera(plan.jobs[refusal.job].order->camera.serial.view());
        return refusal.message + " (" + camera +
               (refusal.reason.empty() ? "" : ": " + refusal.reason) + ")";
    }
    return plan;
}

std::vector<BatchJob> jobsFor(const CameraTable& table, std::span<const WantedChange> wanted) {
    std::vector<BatchJob> jobs;
    jobs.reserve(wanted.size());
    for (const WantedChange& change : wanted) {
        // Every wanted change gets a job, found or not, so job i always matches wanted[i]. An
        // unknown MAC leaves the order empty, which plannedResult() reads as NotFound.
        BatchJob& job =
            jobs.emplace_back(BatchJob{.line = change.line, .mac = change.mac, .order = {}});
        const std::optional<int> row = findByMac(table, change.mac);
        if (!row) {
            continue;
        }
        const Camera& camera = table.camera(*row);
        const NetworkSettings& now = camera.settings;
        // Each address not given falls back to the camera's current one. If none is given, the
        // order equals the camera's settings, and plannedResult() reads it as Unchanged.
        job.order =
            ChangeOrder{camera,
                        {change.ip.value_or(now.ip), change.mask.value_or(now.subnetMask),
                         change.gateway.value_or(now.gateway), change.dns.value_or(now.dns)},
                        change.adminId,
                        change.adminPassword,
                        table.arrivalAdapter(*row)};
    }
    return jobs;
}

} // namespace netlark
