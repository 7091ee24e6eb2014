#pragma once

#include "cameras/camera.h"
#include "transport/receive_event.h"

#include <cstddef>
#include <vector>

namespace netlark::bench {

/// The announcements of `count` distinct cameras as the emulator sends them
/// in a mixed burst and the receiver hands them on, in a fixed shuffled
/// order, so that cameras land all over the sorted list rather than always
/// at its end.
std::vector<ReceiveEvent> shuffledBurstEvents(std::size_t count);

/// The cameras those announcements list, in the same order.
std::vector<Camera> shuffledBurstCameras(std::size_t count);

} // namespace netlark::bench
