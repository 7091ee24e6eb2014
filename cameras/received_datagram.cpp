/*
 * Decides what a received datagram means. actionForDatagram() picks the family by exact length,
 * copies the bytes into that family's fixed array and decodes it. An announcement becomes a
 * ListCamera, and a change result becomes a ReportReply through reportResult(). Nothing is kept
 * between calls.
 */
#include "cameras/received_datagram.h"

#include "cameras/messages.h"

#include <algorithm>

namespace netlark {

namespace {

/// The message for a camera's result reply. Only a Linux camera rescans after
/// a change: it takes its new address at once, so the list would be stale.
ReportReply reportResult(const ReplyResult& result, ResultOf family) {
    // Only a successful Linux change asks for a rescan.
    const bool linuxFamily = family == ResultOf::LinuxChange;
    switch (result.opcode) {
    case OP_SET_DONE:
        return {messages::CHANGE_SUCCEEDED, linuxFamily, family, ChangeAnswer::Accepted};
    case OP_AUTH_FAIL:
        // A refusal never asks for a rescan, in either family, but still carries its family so it
        // can answer a pending change.
        return {messages::INVALID_CREDENTIALS, false, family, ChangeAnswer::Refused};
    default:
        // Any other opcode gets a message with ResultOf::NoChange and ChangeAnswer::None, so it
        // answers no change request.
        return {messages::INVALID_OP};
    }
}

template <typename Announcement> DatagramAction listCamera(const Announcement& announcement) {
    return ListCamera{cameraOf(announcement)};
}

DatagramAction linuxAction(std::span<const std::uint8_t, LINUX_DATAGRAM_SIZE> bytes) {
    LinuxDatagram datagram;
    // The decoder takes the fixed-size array, so the span's bytes are copied into one on the
    // stack.
    std::copy(bytes.begin(), bytes.end(), datagram.begin());
    const LinuxReply reply = decodeLinuxReply(datagram);
    if (const auto* announcement = std::get_if<LinuxAnnouncement>(&reply)) {
        return listCamera(*announcement);
    }
    if (const auto* result = std::get_if<ReplyResult>(&reply)) {
        return reportResult(*result, ResultOf::LinuxChange);
    }
    // A checksum failure is shown to the user but carries no ResultOf, so it answers no change.
    if (std::holds_alternative<LinuxChecksumFailure>(reply)) {
        return ReportReply{messages::INVALID_CHECKSUM};
    }
    // Whatever else the Linux decoder yields is ignored.
    return IgnoreDatagram{};
}

DatagramAction vxworksAction(std::span<const std::uint8_t, VXWORKS_REPLY_SIZE> bytes) {
    VxWorksReply datagram;
    std::copy(bytes.begin(), bytes.end(), datagram.begin());
    const VxWorksReplyContent reply = decodeVxWorksReply(datagram);
    if (const auto* announcement = std::get_if<VxWorksAnnouncement>(&reply)) {
        return listCamera(*announcement);
    }
    // Any VxWorks reply that is not an announcement is taken as a result reply.
    return reportResult(std::get<ReplyResult>(reply), ResultOf::VxWorksChange);
}

} // namespace

DatagramAction actionForDatagram(std::span<const std::uint8_t> datagram) {
    // Only an exact length selects a family: 124 bytes are read as Linux and 40 as VxWorks, while
    // 41 bytes are ignored rather than cut short.
    switch (datagram.size()) {
    case LINUX_DATAGRAM_SIZE:
        return linuxAction(datagram.first<LINUX_DATAGRAM_SIZE>());
    case VXWORKS_REPLY_SIZE:
        return vxworksAction(datagram.first<VXWORKS_REPLY_SIZE>());
    default:
        return IgnoreDatagram{};
    }
}

} // namespace netlark
