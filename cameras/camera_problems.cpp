/*
 * Finds what the list points out about a camera and words it as one sentence. It checks the
 * camera's IP against each subnet of this computer, and it looks up another listed camera at the
 * same IP. cameraProblems gathers both, and problemText turns them into text.
 */
#include "cameras/camera_problems.h"

#include "cameras/address_checks.h"
#include "cameras/address_conflicts.h"

#include <algorithm>

namespace netlark {

// With no local networks given, any_of is false, so every camera counts as off the local networks.
bool onLocalNetwork(const Ipv4Address& ip, std::span<const SubnetAddress> localNetworks) {
    return std::ranges::any_of(localNetworks, [&](const SubnetAddress& local) {
        return inSameSubnet(ip, local.address, local.netmask);
    });
}

CameraProblems cameraProblems(const CameraTable& table, int row,
                              std::span<const SubnetAddress> localNetworks) {
    // The camera's own row is passed along, so the same-address lookup can leave that camera out.
    return {.offLocalNetworks = !onLocalNetwork(table.camera(row).settings.ip, localNetworks),
            .sameAddressAs = sameAddressAs(table, row)};
}

std::string problemText(const Camera& camera, const CameraProblems& problems) {
    if (!problems.any()) {
        return {};
    }
    // Built from the serial's raw bytes, with no Latin-1 to UTF-8 conversion.
    std::string text(camera.serial.view());
    if (problems.offLocalNetworks) {
        text += " is not on a network of this computer";
    }
    if (problems.sameAddressAs != nullptr) {
        // With both problems, the second clause joins the first. For example, "S1 is not on a
        // network of this computer and has the same IP address as S2".
        text += problems.offLocalNetworks ? " and has" : " has";
        text += " the same IP address as ";
        text += problems.sameAddressAs->serial.view();
    }
    return text;
}

} // namespace netlark
