#pragma once

#include "cli/command_options.h"
#include "session/effects.h"

#include <chrono>
#include <string>

namespace netlark {

/// The name of a camera's news in a watch: new, changed, quiet, offline, back.
const char* eventName(effects::CameraEventKind kind);

/// One line of `scan --watch` for a camera's news, ending in LF.
/// - Table: the local time, the event, the camera's serial, MAC and IP, and
///   for a change the settings it had before, where they differ.
/// - Json: {"time": UTC, "event", "camera": {...}, "before": {...}} with the
///   camera's fields those of `scan --format json`; "before" only for a change.
std::string watchLine(const effects::CameraEvent& event, std::chrono::system_clock::time_point time,
                      ListingFormat format);

} // namespace netlark
