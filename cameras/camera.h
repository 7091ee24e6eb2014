#pragma once

#include "protocol/addresses.h"
#include "protocol/camera_family.h"
#include "protocol/field_text.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"

#include <cstddef>
#include <cstdint>

namespace netlark {

/// The longest serial number either family announces (the Linux family's).
inline constexpr std::size_t SERIAL_WIDTH = linux_layout::ANNOUNCE_SERIAL_WIDTH;

/// A camera's web server is on this port unless a Linux camera announces another.
inline constexpr std::uint16_t USUAL_WEB_PORT = 80;

/// One discovered camera, decoded once from its announcement. Texts are made
/// from it only where people or files read them; a change request is built
/// from it, so every value goes back to the camera as it came.
struct Camera {
    CameraFamily family = CameraFamily::Linux;
    /// The serial's bytes as the camera sent them, up to its family's width.
    FieldText<SERIAL_WIDTH> serial;
    MacAddress mac{};
    NetworkSettings settings;
    /// Where its web page is; the VxWorks family announces none and serves on the usual port.
    std::uint16_t webPort = USUAL_WEB_PORT;
    Ipv4Address carriedAddress{};
    /// Announced and sent back by the Linux family only; 0 for VxWorks.
    std::uint16_t carriedPort = 0;

    bool operator==(const Camera&) const = default;
};

Camera cameraOf(const LinuxAnnouncement& announcement);
Camera cameraOf(const VxWorksAnnouncement& announcement);

/// A camera is known by its family and MAC address: the same camera with
/// other settings is still that camera.
inline bool sameCamera(const Camera& left, const Camera& right) {
    return left.family == right.family && left.mac == right.mac;
}

} // namespace netlark
