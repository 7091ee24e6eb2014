#pragma once

#include "cameras/camera.h"

#include <string>

namespace netlark {

// What the window hands on about one camera: to a web browser, to the
// clipboard.

/// The camera's web page: "http://a.b.c.d/", or "http://a.b.c.d:PORT/" for a
/// Linux camera whose web server is not on the usual port, as its IP cell
/// shows it.
std::string webPageUrl(const Camera& camera);

/// The camera as one line of UTF-8 text that a spreadsheet pastes into
/// cells: serial, MAC, IP (with the web port the list shows), gateway, mask,
/// DNS and family, separated by tabs, with no line end. A control character
/// of the serial, a tab or a line end among them, becomes '?' so the line
/// keeps its seven fields.
std::string clipboardLine(const Camera& camera);

} // namespace netlark
