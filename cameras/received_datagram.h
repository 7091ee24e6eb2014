#pragma once

#include "cameras/camera.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace netlark {

/// Nothing to do: a Linux datagram with a bad marker or an impossible length,
/// or a datagram of a length neither family uses.
struct IgnoreDatagram {
    bool operator==(const IgnoreDatagram&) const = default;
};

/// A camera announced itself: list it.
struct ListCamera {
    Camera camera;
    bool operator==(const ListCamera&) const = default;
};

/// Which family's camera sent a change result (a success or a refusal).
enum class ResultOf { NoChange, LinuxChange, VxWorksChange };

/// The result reply's meaning for a change: accepted, refused (wrong ID or
/// password), or neither.
enum class ChangeAnswer { None, Accepted, Refused };

/// Tell the user. `rescanAfter` marks a Linux camera that accepted a change:
/// when that answers a request of this scan, the list is stale and a rescan
/// follows once the message is dismissed. `resultOf` says whether the reply
/// can answer a change request at all, and of which family.
struct ReportReply {
    std::string_view message;
    bool rescanAfter = false;
    ResultOf resultOf = ResultOf::NoChange;
    ChangeAnswer answer = ChangeAnswer::None;
    bool operator==(const ReportReply&) const = default;
};

using DatagramAction = std::variant<IgnoreDatagram, ListCamera, ReportReply>;

/// What the window does with a received datagram of 40 bytes or more,
/// dispatched by its length: 124 bytes Linux, 40 bytes VxWorks, anything else
/// ignored. Allocates nothing.
DatagramAction actionForDatagram(std::span<const std::uint8_t> datagram);

} // namespace netlark
