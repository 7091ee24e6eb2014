#pragma once

namespace netlark {

/// The two families of camera firmware, each with its own datagram protocol.
enum class CameraFamily { Linux, VxWorks };

} // namespace netlark
