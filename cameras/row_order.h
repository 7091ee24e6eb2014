#pragma once

#include "cameras/camera_row.h"

#include <string_view>

namespace netlark {

/// IP Address cells in the order of the address as a number, then of the web
/// port ("192.0.2.9" before "192.0.2.10", "10.0.0.5" before "10.0.0.5:81").
/// A cell that is no address sorts after every address, by its text.
bool ipCellBefore(std::string_view left, std::string_view right);

/// MAC Address cells in the order of their bytes.
bool macCellBefore(std::string_view left, std::string_view right);

/// The row's serial number, MAC address or IP address contains `text`,
/// ignoring case; an empty text matches every row.
bool rowMatchesFilter(const CameraRow& row, std::string_view text);

} // namespace netlark
