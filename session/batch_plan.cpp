#include "session/batch_plan.h"

#include "cameras/address_checks.h"
#include "cameras/messages.h"
#include "cameras/row_addresses.h"

#include <algorithm>
#include <array>
#include <utility>

namespace netlark {

namespace {

constexpr int COMPLETE = 4;
constexpr Ipv4Address NO_GATEWAY{0, 0, 0, 0};

NetworkSettings settingsWith(const BatchForm& form, const Ipv4Address& ip) {
    return {ip, form.subnetMask.octets, form.gateway.octets, form.dns.octets};
}

std::optional<NewAddresses> assign(const BatchForm& form, std::span<const BatchCamera> cameras,
                                   const AddressesInUse& inUse) {
    std::vector<AssignedCamera> assigned;
    assigned.reserve(cameras.size());
    for (const BatchCamera& camera : cameras) {
        assigned.push_back({rowAddresses(camera.row).ip.value_or(Ipv4Address{}), camera.checked});
    }
    const Ipv4Address gateway = form.gateway.filled == COMPLETE ? form.gateway.octets : NO_GATEWAY;
    return assignAddresses(form.firstIp.octets, form.subnetMask.octets, gateway, assigned, inUse);
}

std::optional<std::string_view> incompleteField(const BatchForm& form) {
    const std::array<std::pair<const AddressFieldValue*, std::string_view>, 4> fields{{
        {&form.firstIp, messages::INVALID_IP},
        {&form.subnetMask, messages::INVALID_SUBNET_MASK},
        {&form.gateway, messages::INVALID_GATEWAY},
        {&form.dns, messages::INVALID_DNS},
    }};
    for (const auto& [field, message] : fields) {
        if (field->filled != COMPLETE) {
            return message;
        }
    }
    return std::nullopt;
}

} // namespace

BatchSetup batchSetup(const CameraTable& table, std::span<const int> shownRows,
                      std::optional<int> selected, std::span<const SubnetAddress> localNetworks) {
    BatchSetup setup;
    for (const int row : shownRows) {
        if (row == selected) {
            setup.selected = static_cast<int>(setup.cameras.size());
        }
        setup.cameras.push_back({table.row(row), table.arrivalInterface(row)});
    }
    for (int i = 0; i < table.size(); ++i) {
        if (const std::optional<Ipv4Address> ip = rowAddresses(table.row(i)).ip) {
            setup.listedAddresses.push_back(*ip);
        }
    }
    for (const SubnetAddress& network : localNetworks) {
        setup.computerAddresses.push_back(network.address);
    }
    return setup;
}

std::optional<NewAddresses> previewAddresses(const BatchForm& form,
                                             std::span<const BatchCamera> cameras,
                                             const AddressesInUse& inUse) {
    if (form.firstIp.filled != COMPLETE || form.subnetMask.filled != COMPLETE ||
        !isContiguousMask(form.subnetMask.octets) ||
        !isUsableHostAddress(form.firstIp.octets, form.subnetMask.octets)) {
        return std::nullopt;
    }
    return assign(form, cameras, inUse);
}

std::variant<std::string, BatchPlan> planBatch(const BatchForm& form,
                                               std::span<const BatchCamera> cameras,
                                               const AddressesInUse& inUse) {
    if (form.adminId.empty() || form.adminPassword.empty()) {
        return std::string(messages::CREDENTIALS_MISSING);
    }
    if (const std::optional<std::string_view> missing = incompleteField(form)) {
        return std::string(*missing);
    }
    if (const auto refusal = settingsRefusal(settingsWith(form, form.firstIp.octets))) {
        return std::string(*refusal);
    }
    const std::optional<NewAddresses> addresses = assign(form, cameras, inUse);
    if (!addresses) {
        return messages::notEnoughAddresses(static_cast<std::size_t>(std::ranges::count_if(
            cameras, [](const BatchCamera& camera) { return camera.checked; })));
    }
    BatchPlan plan;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const std::optional<Ipv4Address>& ip = (*addresses)[i];
        if (!ip) {
            continue;
        }
        BatchJob job{cameras[i].row, cameras[i].arrivalInterface, settingsWith(form, *ip),
                     std::string(form.adminId), std::string(form.adminPassword)};
        // Counting up through a very wide subnet can reach loopback or
        // multicast addresses, which no camera may be given.
        if (const auto refusal = settingsRefusal(job.settings)) {
            return std::string(*refusal);
        }
        plan.jobs.push_back(std::move(job));
        plan.cameraOfJob.push_back(i);
    }
    return plan;
}

} // namespace netlark
