#pragma once

#include "cameras/camera.h"

#include <string_view>

namespace netlark {

/// Cameras in the order of their IP address as a number, then of the web
/// port the list shows ("192.0.2.9" before "192.0.2.10", "10.0.0.5" before
/// "10.0.0.5:81").
bool ipBefore(const Camera& left, const Camera& right);

/// Cameras in the order of their MAC address's bytes.
bool macBefore(const Camera& left, const Camera& right);

/// The camera's serial number, MAC address or IP address, as the list shows
/// them, contains `text`, ignoring case; an empty text matches every camera.
bool matchesFilter(const Camera& camera, std::string_view text);

} // namespace netlark
