#pragma once

#include "protocol/addresses.h"
#include "protocol/camera_family.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace netlark {

/// "linux" or "vxworks", as options and log lines spell the families.
std::string_view familyName(CameraFamily family);

/// The longest serial a family's announcement can carry.
std::size_t serialWidth(CameraFamily family);

/// One emulated camera: what it announces, the credentials it accepts and
/// how it answers.
struct EmulatedCamera {
    CameraFamily family = CameraFamily::Linux;
    std::string serial;
    MacAddress mac{};
    NetworkSettings settings;
    std::uint16_t webPort = 80; // announced by the Linux family only
    Ipv4Address carriedAddress{};
    std::uint16_t carriedPort = 554; // announced and changed by the Linux family only
    std::string adminId = "admin";
    std::string adminPassword = "admin";
    bool keepsAddress = false;       // answers a change with success but applies none of it
    double announceDelaySeconds = 0; // from a discovery request to the announcement
    double answerDelaySeconds = 0;   // from a change request to its answer
    bool silenced = false;           // hears and answers nothing, as if unplugged
};

/// Camera number `number` (from 1) of a generated set. Distinct numbers give
/// distinct serials ("CAM000001"), MACs (02:4E:4C:00:00:01, locally
/// administered) and IP addresses (192.168.0.20 onwards).
EmulatedCamera generatedCamera(CameraFamily family, std::uint32_t number);

LinuxAnnouncement linuxAnnouncementOf(const EmulatedCamera& camera);
VxWorksAnnouncement vxworksAnnouncementOf(const EmulatedCamera& camera);

} // namespace netlark
