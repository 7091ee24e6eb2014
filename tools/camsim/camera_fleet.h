#pragma once

#include "tools/camsim/emulated_camera.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace netlark {

/// A datagram an emulated camera broadcasts to the reply port.
using Answer = std::variant<LinuxDatagram, VxWorksReply>;

/// The bytes of an answer, whichever family's it is.
std::span<const std::uint8_t> answerBytes(const Answer& answer);

/// Yields the scramble key of each Linux answer.
using KeySource = std::function<std::uint32_t()>;

/// What a camera answers: its announcement, or how a change request ended.
enum class ReplyKind { Announcement, ChangeDone, ChangeAuthFail };

/// One answer a camera owes, due `delaySeconds` after the request. It becomes
/// bytes only when it leaves (CameraFleet::encode), so it carries what the
/// camera has at that moment, and leaves from the camera's address of then.
struct Reply {
    std::size_t camera = 0; // its place in CameraFleet::cameras()
    ReplyKind kind = ReplyKind::Announcement;
    double delaySeconds = 0;
};

/// What one received datagram leads to: the answers owed, in order, and the
/// JSON line that records the request.
struct RequestOutcome {
    std::vector<Reply> replies;
    std::string logLine;
};

/// What became of an answer sent after its delay, for its log line.
enum class AnswerFate { FromCamera, FromHost, NotSent, Silenced };

/// The emulated cameras and how they answer requests and control lines. No
/// sockets and no clock: the caller receives, passes each datagram in, and
/// sends what is owed when it falls due.
class CameraFleet {
public:
    CameraFleet(std::vector<EmulatedCamera> cameras, KeySource nextKey);

    /// Handles one received datagram of any length: 124 bytes is a Linux
    /// request, 50 bytes a VxWorks request, anything else is only logged. A
    /// change takes effect here, however late its answer leaves.
    RequestOutcome handle(std::span<const std::uint8_t> datagram);

    /// The bytes of `reply` as its camera would send them now.
    Answer encode(const Reply& reply);

    /// The line that records a change answer sent after its delay.
    std::string delayedAnswerLine(const Reply& reply, AnswerFate fate) const;

    /// Carries out one line of control input and returns the line that
    /// reports it, or nullopt for a blank line.
    std::optional<std::string> control(std::string_view line);

    const std::vector<EmulatedCamera>& cameras() const { return m_cameras; }

    /// How a change request ended.
    enum class ChangeResult { Done, AuthFail, UnknownCamera, Silenced };

    struct ChangeVerdict {
        ChangeResult result;
        const EmulatedCamera* camera; // null for an unknown camera
    };

private:
    struct ChangeAttempt {
        CameraFamily family;
        std::string_view adminId;
        std::string_view adminPassword;
        MacAddress targetMac;
        NetworkSettings settings;
        Ipv4Address carriedAddress;
        std::optional<std::uint16_t> carriedPort; // the Linux family's only
    };

    RequestOutcome handleLinux(const LinuxDatagram& datagram);
    RequestOutcome handleVxWorks(const VxWorksRequest& datagram);
    /// Every camera of `family` that is not silenced owes its announcement.
    std::vector<Reply> announcements(CameraFamily family) const;
    ChangeVerdict applyChange(const ChangeAttempt& attempt);
    /// The answer `verdict` calls for, if any.
    std::optional<Reply> changeReply(const ChangeVerdict& verdict) const;
    EmulatedCamera* cameraWithMac(const MacAddress& mac);

    std::vector<EmulatedCamera> m_cameras;
    KeySource m_nextKey;
};

} // namespace netlark
