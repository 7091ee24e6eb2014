#pragma once

#include "cameras/address_assignment.h"
#include "cameras/camera.h"
#include "cameras/camera_table.h"
#include "cameras/change_request.h"
#include "protocol/addresses.h"
#include "session/batch_run.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace netlark {

/// A listed camera that a batch may readdress.
struct BatchCamera {
    Camera camera;
    AdapterIndex arrivalAdapter = 0; // the adapter it was heard on (0: unknown)
    bool checked = true;             // to be readdressed
};

/// What a batch starts from: the listed cameras and the addresses it must
/// not hand out.
struct BatchSetup {
    std::vector<BatchCamera> cameras; // in list order, every one checked
    /// The camera whose addresses fill the form; the first one when none.
    std::optional<int> selected;
    std::vector<Ipv4Address> listedAddresses;   // every listed camera's current IP address
    std::vector<Ipv4Address> computerAddresses; // every IPv4 address of this computer
};

/// The batch of the cameras at `shownRows` of `table`, in that order (the
/// list as the user sorted and filtered it), the form filled from the table
/// row `selected` when it is one of them, with the addresses of every listed
/// camera and this computer's own (`localNetworks`) kept free.
BatchSetup batchSetup(const CameraTable& table, std::span<const int> shownRows,
                      std::optional<int> selected, std::span<const SubnetAddress> localNetworks);

/// The batch form as read: one ID and password for every camera, and the
/// addresses they are given.
struct BatchForm {
    std::string_view adminId;
    std::string_view adminPassword;
    AddressFieldValue firstIp;
    AddressFieldValue subnetMask;
    AddressFieldValue gateway;
    AddressFieldValue dns;
    /// Each camera keeps its IP address and gets the form's mask, gateway and
    /// DNS; the first IP is not read.
    bool keepAddresses = false;
};

using NewAddresses = std::vector<std::optional<Ipv4Address>>;

/// What the form would give each camera (nullopt: unchecked), for showing
/// while the user types; nullopt while the first address or the mask is
/// incomplete or unusable, or the subnet has too few free addresses.
std::optional<NewAddresses> previewAddresses(const BatchForm& form,
                                             std::span<const BatchCamera> cameras,
                                             const AddressesInUse& inUse);

/// The checked cameras' jobs, in order, and the camera each one is for.
struct BatchPlan {
    std::vector<BatchJob> jobs;
    std::vector<std::size_t> cameraOfJob;
};

/// The plan, or the message that refuses it, checking in this order: ID and
/// password present; each address field complete, in the form's order (first
/// IP, subnet mask, gateway, DNS); the settings of the first address;
/// enough free addresses in the subnet for the checked cameras; then every
/// job as batchRefusals() checks it against `table`, the listed cameras.
/// Keeping addresses, the first IP and the free addresses are not checked,
/// and a refused job's message names its camera.
std::variant<std::string, BatchPlan> planBatch(const BatchForm& form,
                                               std::span<const BatchCamera> cameras,
                                               const AddressesInUse& inUse,
                                               const CameraTable& table);

/// A change asked for by MAC address: the addresses given replace the
/// camera's, the others stay as it announces them.
struct WantedChange {
    /// The line of the file that asks for it; 0 when none.
    int line = 0;
    MacAddress mac{};
    std::optional<Ipv4Address> ip, gateway, mask, dns;
    std::string adminId;
    std::string adminPassword;

    bool operator==(const WantedChange&) const = default;
};

/// The jobs for `wanted`, in its order, each for the listed camera with its
/// MAC address (no order when none is listed).
std::vector<BatchJob> jobsFor(const CameraTable& table, std::span<const WantedChange> wanted);

} // namespace netlark
