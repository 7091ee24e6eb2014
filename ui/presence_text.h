#pragma once

#include "session/presence.h"

#include <QString>

namespace netlark {

// What a live list's row says of a camera it no longer hears, for its
// tooltips. The times are the wall clock's, as HH:MM:SS.

/// "not heard since 10:02:03": when the camera last answered.
QString notHeardSince(const CameraPresence& presence);
/// "offline since 10:02:33": when it missed its third round.
QString offlineSince(const CameraPresence& presence);

} // namespace netlark
