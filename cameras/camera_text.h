#pragma once

#include "cameras/camera.h"
#include "cameras/cell_text.h"

#include <string_view>

// A camera's values as people read them: in the list, the listings, the
// messages. Made here, at the edge, from the camera record.
namespace netlark {

/// The nine columns of the camera list; 0-2 are shown, 3-8 are hidden.
enum CameraColumn : int {
    COLUMN_SERIAL = 0,
    COLUMN_MAC = 1,
    COLUMN_IP = 2, // "a.b.c.d", or "a.b.c.d:port" for a Linux web port other than 80
    COLUMN_GATEWAY = 3,
    COLUMN_SUBNET_MASK = 4,
    COLUMN_DNS = 5,
    COLUMN_FAMILY = 6, // "Linux" or "VxWorks"
    COLUMN_CARRIED_ADDRESS = 7,
    COLUMN_CARRIED_PORT = 8, // Linux only, empty for VxWorks
    CAMERA_COLUMN_COUNT = 9,
};

inline constexpr std::string_view FAMILY_LINUX = "Linux";
inline constexpr std::string_view FAMILY_VXWORKS = "VxWorks";

/// "Linux" or "VxWorks".
std::string_view familyText(CameraFamily family);

/// "a.b.c.d".
CellText dottedText(const Ipv4Address& address);
/// "XX:XX:XX:XX:XX:XX".
CellText macText(const MacAddress& mac);

/// The camera's address as the list shows it: "a.b.c.d", with ":port" after
/// it for a Linux camera whose web server is not on the usual port, so the
/// user can reach it.
CellText ipCellText(const Camera& camera);

/// The text of one column of the camera list. The serial is its bytes as
/// received, up to 14, which fit a cell.
CellText cellText(const Camera& camera, int column);

} // namespace netlark
