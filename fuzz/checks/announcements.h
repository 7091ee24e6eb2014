#pragma once

#include "fuzz/checks/checks.h"

#include <cstdint>
#include <vector>

namespace netlark::fuzzing {

/// The next announcement of an input as it arrives on the wire: a control
/// byte (odd: Linux, even: VxWorks) and the announcement's bytes, which
/// `rest` gives up.
std::vector<std::uint8_t> nextAnnouncement(std::uint8_t control, Input& rest);

} // namespace netlark::fuzzing
