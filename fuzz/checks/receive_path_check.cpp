/*
 * Feeds one raw datagram to the receive path and checks the action it yields against a separate
 * reading of the same bytes. The datagram's length picks the family. A Linux-sized datagram is
 * judged on marker, fit and checksum before its opcode, a VxWorks-sized one straight on its
 * opcode, and any other length must be ignored. A listed camera must show every announced field in
 * its cells, and an unedited Change on it must build a request that decodes back to those fields.
 * A result reply must be reported with its fixed message.
 */
#include "cameras/address_checks.h"
#include "cameras/camera_text.h"
#include "cameras/change_request.h"
#include "cameras/messages.h"
#include "cameras/received_datagram.h"
#include "fuzz/checks/canonical_text.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/linux_reference.h"
#include "fuzz/checks/require.h"
#include "fuzz/checks/vxworks_opcode.h"

#include <algorithm>

namespace netlark::fuzzing {

namespace {

/// The texts the list shows of an address are well formed and read back to
/// the address.
void checkDottedText(std::string_view text, const Ipv4Address& announced) {
    NETLARK_REQUIRE(readCanonicalDotted(text) == announced);
}

/// The texts both families show alike.
void checkCommonTexts(const Camera& camera, std::string_view serial, std::size_t serialWidth,
                      const MacAddress& mac, const NetworkSettings& settings,
                      const Ipv4Address& carriedAddress) {
    const CellText serialCell = cellText(camera, COLUMN_SERIAL);
    // The serial cell must be the announced serial exactly, no wider than the width the caller
    // passes (14 for Linux, 12 for VxWorks), and free of NUL bytes.
    NETLARK_REQUIRE(serialCell.view() == serial && serialCell.view().size() <= serialWidth);
    NETLARK_REQUIRE(serialCell.view().find('\0') == std::string_view::npos);
    NETLARK_REQUIRE(readCanonicalMac(cellText(camera, COLUMN_MAC).view()) == mac);
    checkDottedText(cellText(camera, COLUMN_GATEWAY).view(), settings.gateway);
    checkDottedText(cellText(camera, COLUMN_SUBNET_MASK).view(), settings.subnetMask);
    checkDottedText(cellText(camera, COLUMN_DNS).view(), settings.dns);
    checkDottedText(cellText(camera, COLUMN_CARRIED_ADDRESS).view(), carriedAddress);
}

constexpr std::string_view ADMIN_ID = "admin";
constexpr std::string_view ADMIN_PASSWORD = "secret";
constexpr MacAddress HOST_MAC{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};

/// Selecting the camera fills the form with the addresses it announced;
/// pressing Change without editing them is refused exactly when those
/// addresses are ones no camera may be given. Returns the request built from
/// the record as it would be sent.
ChangeRequest checkUneditedChange(const Camera& camera, const NetworkSettings& announced) {
    // Each address field is given all IPV4_OCTET_COUNT octets of the announced address, with the
    // fixed administrator id and password.
    const ConfigFormValues form{ADMIN_ID,
                                ADMIN_PASSWORD,
                                {announced.ip, IPV4_OCTET_COUNT},
                                {announced.gateway, IPV4_OCTET_COUNT},
                                {announced.subnetMask, IPV4_OCTET_COUNT},
                                {announced.dns, IPV4_OCTET_COUNT}};
    const std::optional<AddressRefusal> refused = changeRefusal(&camera, form);
    const std::optional<AddressRefusal> settingsRefused = settingsRefusal(announced);
    // The form must be refused exactly when the announced settings alone are refused, and with the
    // same refusal; the camera record adds no reason of its own.
    NETLARK_REQUIRE(refused == settingsRefused);
    // The request is built whether or not the change was refused, so the round trip through the
    // encoder is checked for every listed camera.
    return buildChangeRequest(ChangeOrder{camera, settingsOf(form), std::string(ADMIN_ID),
                                          std::string(ADMIN_PASSWORD), 0},
                              HOST_MAC);
}

void checkLinuxCamera(const Camera& camera, const LinuxAnnouncement& announced) {
    NETLARK_REQUIRE(camera.family == CameraFamily::Linux);
    NETLARK_REQUIRE(camera.webPort == announced.webPort);
    checkCommonTexts(camera, announced.serial.view(), 14, announced.mac, announced.settings,
                     announced.carriedAddress);
    // The IP cell shows the web port after a colon unless it is the usual 80.
    const CellText ipCell = cellText(camera, COLUMN_IP);
    const std::size_t colon = ipCell.view().find(':');
    checkDottedText(ipCell.view().substr(0, colon), announced.settings.ip);
    if (announced.webPort == 80) {
        NETLARK_REQUIRE(colon == std::string_view::npos);
    } else {
        NETLARK_REQUIRE(colon != std::string_view::npos);
        NETLARK_REQUIRE(readCanonicalPort(ipCell.view().substr(colon + 1)) == announced.webPort);
    }
    NETLARK_REQUIRE(cellText(camera, COLUMN_FAMILY).view() == FAMILY_LINUX);
    NETLARK_REQUIRE(readCanonicalPort(cellText(camera, COLUMN_CARRIED_PORT).view()) ==
                    announced.carriedPort);

    // Every field of the announcement comes back in the request built from
    // the record, in the request's own layout.
    const ChangeRequest sent = checkUneditedChange(camera, announced.settings);
    const auto* datagram = std::get_if<LinuxDatagram>(&sent);
    NETLARK_REQUIRE(datagram != nullptr);
    // The expected request holds the fixed credentials, the announced MAC as target, the announced
    // settings, carried address and port, and HOST_MAC as sender; equality with the decoded
    // datagram shows no field is lost or moved.
    LinuxChangeRequest expected;
    expected.adminId = decltype(expected.adminId)::from(ADMIN_ID);
    expected.adminPassword = decltype(expected.adminPassword)::from(ADMIN_PASSWORD);
    expected.targetMac = announced.mac;
    expected.settings = announced.settings;
    expected.carriedAddress = announced.carriedAddress;
    expected.carriedPort = announced.carriedPort;
    expected.senderMac = HOST_MAC;
    NETLARK_REQUIRE(decodeLinuxRequest(*datagram) == LinuxRequest(expected));
}

void checkVxWorksCamera(const Camera& camera, std::span<const std::uint8_t, 40> d) {
    // The announcement's fields are read straight from the 40 raw bytes at fixed offsets: a
    // 12-byte serial from offset 2, the MAC at 14 to 19, the carried address at 32 to 35, and the
    // four settings addresses from 20 to 31 and 36 to 39.
    const auto serial = FieldText<12>::read(d, 2);
    const MacAddress mac{d[14], d[15], d[16], d[17], d[18], d[19]};
    const NetworkSettings settings{{d[36], d[37], d[38], d[39]},
                                   {d[24], d[25], d[26], d[27]},
                                   {d[20], d[21], d[22], d[23]},
                                   {d[28], d[29], d[30], d[31]}};
    const Ipv4Address carried{d[32], d[33], d[34], d[35]};
    NETLARK_REQUIRE(camera.family == CameraFamily::VxWorks);
    checkCommonTexts(camera, serial.view(), 12, mac, settings, carried);
    checkDottedText(cellText(camera, COLUMN_IP).view(), settings.ip);
    NETLARK_REQUIRE(cellText(camera, COLUMN_FAMILY).view() == FAMILY_VXWORKS);
    // A VxWorks camera shows no carried port.
    NETLARK_REQUIRE(cellText(camera, COLUMN_CARRIED_PORT).empty());

    const ChangeRequest sent = checkUneditedChange(camera, settings);
    const auto* datagram = std::get_if<VxWorksRequest>(&sent);
    NETLARK_REQUIRE(datagram != nullptr);
    // The expected content holds the fixed credentials and the fields read from the raw bytes.
    VxWorksChangeRequest expected;
    expected.adminId = decltype(expected.adminId)::from(ADMIN_ID);
    expected.adminPassword = decltype(expected.adminPassword)::from(ADMIN_PASSWORD);
    expected.targetMac = mac;
    expected.settings = settings;
    expected.carriedAddress = carried;
    NETLARK_REQUIRE(decodeVxWorksRequest(*datagram) == VxWorksRequestContent(expected));
}

/// A result reply is told to the user with its fixed text; only a Linux
/// camera's success asks for a rescan.
void checkResultReport(const DatagramAction& action, int opcode, bool linuxFamily) {
    const auto* report = std::get_if<ReportReply>(&action);
    NETLARK_REQUIRE(report != nullptr);
    // Only the two known results are tied to the family's change; any other opcode must report
    // INVALID_OP with NoChange and no answer, for either family.
    const ResultOf family = linuxFamily ? ResultOf::LinuxChange : ResultOf::VxWorksChange;
    switch (opcode) {
    case OP_SET_DONE:
        NETLARK_REQUIRE(report->message == messages::CHANGE_SUCCEEDED);
        // linuxFamily is both the family flag and the required rescanAfter value, so a success
        // asks for a rescan only for Linux.
        NETLARK_REQUIRE(report->rescanAfter == linuxFamily && report->resultOf == family);
        NETLARK_REQUIRE(report->answer == ChangeAnswer::Accepted);
        break;
    case OP_AUTH_FAIL:
        NETLARK_REQUIRE(report->message == messages::INVALID_CREDENTIALS && !report->rescanAfter);
        NETLARK_REQUIRE(report->resultOf == family && report->answer == ChangeAnswer::Refused);
        break;
    default:
        NETLARK_REQUIRE(report->message == messages::INVALID_OP && !report->rescanAfter);
        NETLARK_REQUIRE(report->resultOf == ResultOf::NoChange);
        NETLARK_REQUIRE(report->answer == ChangeAnswer::None);
    }
}

void checkLinuxAction(const DatagramAction& action, std::span<const std::uint8_t> datagram) {
    LinuxDatagram received{};
    // Called only with datagrams of LINUX_DATAGRAM_SIZE bytes, which are copied into a
    // LinuxDatagram for readLinuxFraming.
    std::copy(datagram.begin(), datagram.end(), received.begin());
    const LinuxFraming framing = readLinuxFraming(received);
    // Framing is judged in order: a nonzero marker or a payload that does not fit is silently
    // ignored before the checksum is looked at, and a checksum failure is reported before the
    // opcode is used.
    if (!framing.markerZero || !framing.fits) {
        NETLARK_REQUIRE(std::holds_alternative<IgnoreDatagram>(action));
    } else if (!framing.checksumOk) {
        NETLARK_REQUIRE(action == DatagramAction(ReportReply{messages::INVALID_CHECKSUM}));
    } else if (framing.opcode == OP_IM_HERE) {
        const auto* listed = std::get_if<ListCamera>(&action);
        NETLARK_REQUIRE(listed != nullptr);
        // The announcement is read from framing.clear instead of the bytes as received.
        checkLinuxCamera(listed->camera, announcementAt(framing.clear));
    } else {
        checkResultReport(action, framing.opcode, true);
    }
}

void checkVxWorksAction(const DatagramAction& action, std::span<const std::uint8_t, 40> datagram) {
    // VxWorks replies have no framing to reject here, so every 40-byte datagram must be either a
    // listed camera or a result report.
    const int opcode = vxworksOpcodeOf(datagram);
    if (opcode == OP_IM_HERE) {
        const auto* listed = std::get_if<ListCamera>(&action);
        NETLARK_REQUIRE(listed != nullptr);
        checkVxWorksCamera(listed->camera, datagram);
    } else {
        checkResultReport(action, opcode, false);
    }
}

} // namespace

void checkReceivePath(Input input) {
    const DatagramAction action = actionForDatagram(input);
    // Length alone decides the family; any other length, empty included, must be ignored.
    switch (input.size()) {
    case LINUX_DATAGRAM_SIZE:
        checkLinuxAction(action, input);
        break;
    case VXWORKS_REPLY_SIZE:
        checkVxWorksAction(action, input.first<VXWORKS_REPLY_SIZE>());
        break;
    default:
        NETLARK_REQUIRE(std::holds_alternative<IgnoreDatagram>(action));
    }
}

} // namespace netlark::fuzzing
