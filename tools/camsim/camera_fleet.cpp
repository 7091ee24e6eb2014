/*
 * Turns received datagrams and control lines into changes to the emulated cameras and into the
 * answers owed, each with a JSON log line. handle picks a family by datagram length and passes a
 * fixed-size copy to handleLinux or handleVxWorks, which decode it, then either collect
 * announcements or run applyChange, and build the log line. Answers leave the fleet as Reply
 * values that name a camera by its index in m_cameras. encode turns one into bytes only when the
 * caller sends it, taking a fresh key from m_nextKey for each Linux answer. control shares
 * m_cameras with the request path, so a camera silenced there stops answering requests at once.
 */
#include "tools/camsim/camera_fleet.h"

#include "cameras/camera_text.h"
#include "protocol/byte_fields.h"
#include "tools/camsim/control_command.h"
#include "tools/camsim/json_line.h"

#include <algorithm>

namespace netlark {

namespace {

// Serves both change request types through the members they share by name; the Linux-only carried
// port and sender MAC are added by the caller.
template <typename Change> void addChangeFields(JsonLine& line, const Change& change) {
    line.addText("admin_id", change.adminId.view())
        .addText("admin_password", change.adminPassword.view())
        .addText("target_mac", macText(change.targetMac).view())
        .addText("ip", dottedText(change.settings.ip).view())
        .addText("mask", dottedText(change.settings.subnetMask).view())
        .addText("gateway", dottedText(change.settings.gateway).view())
        .addText("dns", dottedText(change.settings.dns).view())
        .addText("carried", dottedText(change.carriedAddress).view());
}

// Silenced breaks out to the trailing return, so the function returns a text on every path, even
// for a value outside the enumerators.
std::string_view resultText(CameraFleet::ChangeResult result) {
    using Result = CameraFleet::ChangeResult;
    switch (result) {
    case Result::Done:
        return "done";
    case Result::AuthFail:
        return "auth_fail";
    case Result::UnknownCamera:
        return "unknown_camera";
    case Result::Silenced:
        break;
    }
    return "silenced";
}

/// The seconds of a delay as log lines show them.
constexpr int DELAY_DECIMALS = 3;

// An unknown camera has no serial, so only the result is logged. The delay appears only when an
// answer will actually be scheduled: camera known, not silenced, and delay above zero. For
// example, Done with answerDelaySeconds 1.5 adds answer_delay_s as 1.500.
void addVerdict(JsonLine& line, const CameraFleet::ChangeVerdict& verdict) {
    line.addText("result", resultText(verdict.result));
    if (verdict.camera == nullptr) {
        return;
    }
    line.addText("camera", verdict.camera->serial);
    if (verdict.result != CameraFleet::ChangeResult::Silenced &&
        verdict.camera->answerDelaySeconds > 0) {
        line.addReal("answer_delay_s", verdict.camera->answerDelaySeconds, DELAY_DECIMALS);
    }
}

// Returns the line so that handlers can chain further fields onto it.
JsonLine familyLine(CameraFamily family, std::string_view op) {
    JsonLine line;
    line.addText("family", familyName(family)).addText("op", op);
    return line;
}

JsonLine controlLine(const ControlCommand& command, const EmulatedCamera& camera) {
    JsonLine line;
    line.addText("event", "control")
        .addText("command", actionName(command.action))
        .addText("camera", camera.serial)
        .addText("mac", macText(camera.mac).view());
    return line;
}

// The offending input is echoed so that a reader can match the error to the line that caused it.
std::string controlErrorLine(std::string_view line, std::string_view message) {
    return JsonLine()
        .addText("event", "control")
        .addText("error", message)
        .addText("line", line)
        .text();
}

// Only the fields the command gives are replaced. A "set" with only ip keeps the camera's mask,
// gateway and dns.
void applySettings(const ControlCommand& command, NetworkSettings& settings) {
    settings.ip = command.ip.value_or(settings.ip);
    settings.subnetMask = command.subnetMask.value_or(settings.subnetMask);
    settings.gateway = command.gateway.value_or(settings.gateway);
    settings.dns = command.dns.value_or(settings.dns);
}

} // namespace

// Both alternatives are byte arrays. The span views whichever one is held, so it is valid only
// while `answer` lives.
std::span<const std::uint8_t> answerBytes(const Answer& answer) {
    return std::visit([](const auto& bytes) { return std::span<const std::uint8_t>(bytes); },
                      answer);
}

CameraFleet::CameraFleet(std::vector<EmulatedCamera> cameras, KeySource nextKey)
    : m_cameras(std::move(cameras)), m_nextKey(std::move(nextKey)) {}

// Length alone chooses the family. The exact-size checks mean each copy fills its array exactly.
RequestOutcome CameraFleet::handle(std::span<const std::uint8_t> datagram) {
    if (datagram.size() == LINUX_DATAGRAM_SIZE) {
        LinuxDatagram request{};
        std::copy(datagram.begin(), datagram.end(), request.begin());
        return handleLinux(request);
    }
    if (datagram.size() == VXWORKS_REQUEST_SIZE) {
        VxWorksRequest request{};
        std::copy(datagram.begin(), datagram.end(), request.begin());
        return handleVxWorks(request);
    }
    JsonLine line;
    line.addText("op", "ignored").addInteger("length", static_cast<std::int64_t>(datagram.size()));
    return {{}, line.text()};
}

// Reads the camera's state now, not at request time, so a change applied after handle shows in a
// later announcement. Each Linux encode calls m_nextKey once. Any non-announcement kind other than
// ChangeDone is encoded as OP_AUTH_FAIL. reply.camera indexes m_cameras unchecked.
Answer CameraFleet::encode(const Reply& reply) {
    const EmulatedCamera& camera = m_cameras[reply.camera];
    const bool isLinux = camera.family == CameraFamily::Linux;
    if (reply.kind == ReplyKind::Announcement) {
        if (isLinux) {
            return encodeLinuxAnnouncement(linuxAnnouncementOf(camera), m_nextKey());
        }
        return encodeVxWorksAnnouncement(vxworksAnnouncementOf(camera));
    }
    const int opcode = reply.kind == ReplyKind::ChangeDone ? OP_SET_DONE : OP_AUTH_FAIL;
    if (isLinux) {
        return encodeLinuxResult(static_cast<std::uint16_t>(opcode), m_nextKey());
    }
    return encodeVxWorksResult(opcode);
}

// Any kind other than ChangeDone is logged as auth_fail. FromCamera logs the camera's current ip
// as the source, which after a Done change is already the new address.
std::string CameraFleet::delayedAnswerLine(const Reply& reply, AnswerFate fate) const {
    const EmulatedCamera& camera = m_cameras[reply.camera];
    JsonLine line;
    line.addText("event", "answer")
        .addText("family", familyName(camera.family))
        .addText("camera", camera.serial)
        .addText("mac", macText(camera.mac).view())
        .addText("result",
                 resultText(reply.kind == ReplyKind::ChangeDone ? ChangeResult::Done
                                                                : ChangeResult::AuthFail));
    switch (fate) {
    case AnswerFate::FromCamera:
        line.addText("source", dottedText(camera.settings.ip).view());
        break;
    case AnswerFate::FromHost:
        line.addText("source", "host");
        break;
    case AnswerFate::NotSent:
        line.addText("dropped", "send_failed");
        break;
    case AnswerFate::Silenced:
        line.addText("dropped", "silenced");
        break;
    }
    return line.text();
}

// Only spaces and tabs make a line blank; any other text goes to the parser. Every non-blank line
// yields a line, an error one when parsing fails or no camera has the MAC.
std::optional<std::string> CameraFleet::control(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
        return std::nullopt;
    }
    const auto parsed = parseControlCommand(line);
    if (const auto* error = std::get_if<ControlError>(&parsed)) {
        return controlErrorLine(line, error->message);
    }
    const auto& command = std::get<ControlCommand>(parsed);
    // The search ignores family, unlike applyChange.
    EmulatedCamera* camera = cameraWithMac(command.mac);
    if (camera == nullptr) {
        return controlErrorLine(line,
                                "no camera has MAC " + std::string(macText(command.mac).view()));
    }
    // Built before the action. For Set, the settings are appended after applySettings, so the line
    // shows the values now in force.
    JsonLine reply = controlLine(command, *camera);
    switch (command.action) {
    case ControlCommand::Action::Silence:
        camera->silenced = true;
        break;
    case ControlCommand::Action::Wake:
        camera->silenced = false;
        break;
    case ControlCommand::Action::Set:
        applySettings(command, camera->settings);
        reply.addText("ip", dottedText(camera->settings.ip).view())
            .addText("mask", dottedText(camera->settings.subnetMask).view())
            .addText("gateway", dottedText(camera->settings.gateway).view())
            .addText("dns", dottedText(camera->settings.dns).view());
        break;
    }
    return reply.text();
}

// The key is read from the raw datagram, so it is logged for every decoded outcome except dropped
// and checksum failures. The final branch treats any remaining alternative as ReplyResult;
// std::get throws bad_variant_access if it is anything else.
RequestOutcome CameraFleet::handleLinux(const LinuxDatagram& datagram) {
    const LinuxRequest request = decodeLinuxRequest(datagram);
    // The key travels in clear; logging it lets a test match the request it sent.
    const std::uint32_t requestKey = fields::readU32(datagram, linux_layout::KEY);
    RequestOutcome outcome;
    if (std::holds_alternative<LinuxDropped>(request)) {
        outcome.logLine = familyLine(CameraFamily::Linux, "dropped").text();
    } else if (std::holds_alternative<LinuxChecksumFailure>(request)) {
        outcome.logLine = familyLine(CameraFamily::Linux, "checksum_failure").text();
    } else if (const auto* discovery = std::get_if<LinuxDiscoveryRequest>(&request)) {
        outcome.replies = announcements(CameraFamily::Linux);
        outcome.logLine =
            familyLine(CameraFamily::Linux, "discover")
                .addText("sender_mac", macText(discovery->senderMac).view())
                .addInteger("key", requestKey)
                .addInteger("answers", static_cast<std::int64_t>(outcome.replies.size()))
                .text();
    } else if (const auto* change = std::get_if<LinuxChangeRequest>(&request)) {
        // The camera's settings may change here, well before any delayed answer leaves.
        const ChangeVerdict verdict = applyChange(
            {CameraFamily::Linux, change->adminId.view(), change->adminPassword.view(),
             change->targetMac, change->settings, change->carriedAddress, change->carriedPort});
        // Unknown and silenced cameras get no answer, but the request is still logged below.
        if (const auto reply = changeReply(verdict)) {
            outcome.replies.push_back(*reply);
        }
        JsonLine line = familyLine(CameraFamily::Linux, "set_network");
        addChangeFields(line, *change);
        line.addInteger("carried_port", change->carriedPort)
            .addText("sender_mac", macText(change->senderMac).view())
            .addInteger("key", requestKey);
        addVerdict(line, verdict);
        outcome.logLine = line.text();
    } else {
        outcome.logLine = familyLine(CameraFamily::Linux, "unexpected")
                              .addInteger("opcode", std::get<ReplyResult>(request).opcode)
                              .addInteger("key", requestKey)
                              .text();
    }
    return outcome;
}

// VxWorks requests carry no key to log. A change passes no carried port, so applyChange leaves the
// camera's port as it was.
RequestOutcome CameraFleet::handleVxWorks(const VxWorksRequest& datagram) {
    const VxWorksRequestContent request = decodeVxWorksRequest(datagram);
    RequestOutcome outcome;
    if (std::holds_alternative<VxWorksDiscoveryRequest>(request)) {
        outcome.replies = announcements(CameraFamily::VxWorks);
        outcome.logLine =
            familyLine(CameraFamily::VxWorks, "discover")
                .addInteger("answers", static_cast<std::int64_t>(outcome.replies.size()))
                .text();
    } else if (const auto* change = std::get_if<VxWorksChangeRequest>(&request)) {
        const ChangeVerdict verdict = applyChange(
            {CameraFamily::VxWorks, change->adminId.view(), change->adminPassword.view(),
             change->targetMac, change->settings, change->carriedAddress, std::nullopt});
        if (const auto reply = changeReply(verdict)) {
            outcome.replies.push_back(*reply);
        }
        JsonLine line = familyLine(CameraFamily::VxWorks, "set_network");
        addChangeFields(line, *change);
        addVerdict(line, verdict);
        outcome.logLine = line.text();
    } else {
        outcome.logLine = familyLine(CameraFamily::VxWorks, "unexpected")
                              .addInteger("opcode", std::get<ReplyResult>(request).opcode)
                              .text();
    }
    return outcome;
}

// Each reply stores the camera's index for encode and takes its announce delay. Replies follow the
// order of m_cameras, so an empty vector means no such camera or all are silenced.
std::vector<Reply> CameraFleet::announcements(CameraFamily family) const {
    std::vector<Reply> replies;
    for (std::size_t i = 0; i < m_cameras.size(); ++i) {
        const EmulatedCamera& camera = m_cameras[i];
        if (camera.family == family && !camera.silenced) {
            replies.push_back({i, ReplyKind::Announcement, camera.announceDelaySeconds});
        }
    }
    return replies;
}

// Both family and MAC must match, so a Linux request cannot alter a VxWorks camera with the same
// MAC. Silence is checked before the credentials, so a silenced camera reports Silenced even when
// given a wrong password. A camera with keepsAddress accepts valid credentials and reports Done,
// but stores nothing.
CameraFleet::ChangeVerdict CameraFleet::applyChange(const ChangeAttempt& attempt) {
    const auto camera =
        std::find_if(m_cameras.begin(), m_cameras.end(), [&](const auto& candidate) {
            return candidate.family == attempt.family && candidate.mac == attempt.targetMac;
        });
    if (camera == m_cameras.end()) {
        return {ChangeResult::UnknownCamera, nullptr};
    }
    if (camera->silenced) {
        return {ChangeResult::Silenced, &*camera};
    }
    if (attempt.adminId != camera->adminId || attempt.adminPassword != camera->adminPassword) {
        return {ChangeResult::AuthFail, &*camera};
    }
    if (camera->keepsAddress) {
        return {ChangeResult::Done, &*camera};
    }
    camera->settings = attempt.settings;
    camera->carriedAddress = attempt.carriedAddress;
    // A missing port (VxWorks) keeps the camera's current one.
    if (attempt.carriedPort) {
        camera->carriedPort = *attempt.carriedPort;
    }
    return {ChangeResult::Done, &*camera};
}

// The index comes from pointer subtraction, valid because verdict.camera points into m_cameras. A
// camera at m_cameras[3] gives index 3. The answer's delay is that camera's answerDelaySeconds.
std::optional<Reply> CameraFleet::changeReply(const ChangeVerdict& verdict) const {
    if (verdict.result != ChangeResult::Done && verdict.result != ChangeResult::AuthFail) {
        return std::nullopt;
    }
    return Reply{static_cast<std::size_t>(verdict.camera - m_cameras.data()),
                 verdict.result == ChangeResult::Done ? ReplyKind::ChangeDone
                                                      : ReplyKind::ChangeAuthFail,
                 verdict.camera->answerDelaySeconds};
}

// With a MAC shared across families, the earlier camera in m_cameras is the one found.
EmulatedCamera* CameraFleet::cameraWithMac(const MacAddress& mac) {
    const auto camera = std::ranges::find(m_cameras, mac, &EmulatedCamera::mac);
    return camera == m_cameras.end() ? nullptr : &*camera;
}

} // namespace netlark
