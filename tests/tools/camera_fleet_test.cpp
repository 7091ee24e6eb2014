/*
 * Unit tests for CameraFleet, the in-process emulator behind camsim. Raw request bytes built with
 * the protocol encoders go into handle(), and each test checks the RequestOutcome it returns: the
 * replies it owes (camera index, kind, delay), their bytes once encode() turns them into an
 * Answer, and its single JSON log line. encode() reads the camera as it is at that moment, and
 * announced() runs a fresh discovery, so the tests can see state after a change without reaching
 * into the fleet. control() is tested with the text commands silence, wake and set, and
 * delayedAnswerLine() with each fate a late answer can meet.
 */
#include "protocol/byte_fields.h"
#include "tools/camsim/camera_fleet.h"
#include "tools/camsim/control_command.h"

#include <gtest/gtest.h>
#include <tuple>

namespace netlark {
namespace {

// The sender MAC put in every Linux request; the log lines print it as sender_mac
// "00:0A:0B:0C:0D:0E".
constexpr MacAddress HOST_MAC{0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
constexpr MacAddress LINUX_MAC{0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
constexpr MacAddress VXWORKS_MAC{0x00, 0x11, 0x22, 0x33, 0x44, 0x66};
// Belongs to no emulated camera, so a change request aimed at it finds no target.
constexpr MacAddress UNKNOWN_MAC{0x00, 0x11, 0x22, 0x33, 0x44, 0x77};

// A Linux camera with every field set, web port and carried port included, so announcements can be
// compared field by field; the change tests log in to it as admin/secret.
EmulatedCamera linuxCamera() {
    EmulatedCamera camera;
    camera.family = CameraFamily::Linux;
    camera.serial = "CAM001";
    camera.mac = LINUX_MAC;
    camera.settings = {{192, 168, 0, 20}, {255, 255, 255, 0}, {192, 168, 0, 1}, {8, 8, 8, 8}};
    camera.webPort = 8080;
    camera.carriedAddress = {192, 168, 0, 21};
    camera.carriedPort = 554;
    camera.adminId = "admin";
    camera.adminPassword = "secret";
    return camera;
}

// This camera sets no web port or carried port and keeps EmulatedCamera's defaults, so the port
// tests compare against this function rather than against a literal.
EmulatedCamera vxworksCamera() {
    EmulatedCamera camera;
    camera.family = CameraFamily::VxWorks;
    camera.serial = "VX001";
    camera.mac = VXWORKS_MAC;
    camera.settings = {{10, 0, 0, 30}, {255, 0, 0, 0}, {10, 0, 0, 1}, {10, 0, 0, 2}};
    camera.carriedAddress = {10, 0, 0, 31};
    camera.adminId = "root";
    camera.adminPassword = "vxpass";
    return camera;
}

/// Two Linux cameras and one VxWorks camera; Linux answers take keys 100, 101, ...
class CameraFleetTest : public ::testing::Test {
protected:
    // Declared before m_fleet so it is initialised before the fleet's key callback can run. Each
    // call returns the current value and then increments it, so the first Linux discovery hands
    // 100 to CAM001 and 101 to the generated camera.
    std::uint32_t m_key = 100;
    // Index 0 is CAM001, index 1 the generated Linux camera and index 2 VX001; tests that read
    // cameras()[i] or build Reply{i, ...} rely on this order.
    CameraFleet m_fleet{{linuxCamera(), generatedCamera(CameraFamily::Linux, 2), vxworksCamera()},
                        [this] { return m_key++; }};
};

/// The bytes of each reply an outcome owes, as its camera would send them now.
std::vector<Answer> answersOf(CameraFleet& fleet, const RequestOutcome& outcome) {
    // Encoding happens here and not in handle(), so the bytes carry whatever the camera holds at
    // the time of this call.
    std::vector<Answer> answers;
    for (const Reply& reply : outcome.replies) {
        answers.push_back(fleet.encode(reply));
    }
    return answers;
}

std::vector<LinuxAnnouncement> linuxAnnouncements(const std::vector<Answer>& answers) {
    std::vector<LinuxAnnouncement> announcements;
    for (const Answer& answer : answers) {
        // std::get throws if an answer is not a LinuxDatagram or does not decode as an
        // announcement, and gtest reports that as a failure of the calling test.
        announcements.push_back(
            std::get<LinuxAnnouncement>(decodeLinuxReply(std::get<LinuxDatagram>(answer))));
    }
    return announcements;
}

std::vector<VxWorksAnnouncement> vxworksAnnouncements(const std::vector<Answer>& answers) {
    std::vector<VxWorksAnnouncement> announcements;
    for (const Answer& answer : answers) {
        announcements.push_back(
            std::get<VxWorksAnnouncement>(decodeVxWorksReply(std::get<VxWorksReply>(answer))));
    }
    return announcements;
}

TEST_F(CameraFleetTest, LinuxDiscoveryIsAnsweredByEachLinuxCameraWithItsOwnKey) {
    // The request's own key 0x01020304 appears in the log line in decimal, as 16909060; the keys
    // inside the answers come from the fixture counter instead.
    const RequestOutcome outcome = m_fleet.handle(buildLinuxDiscovery(HOST_MAC, 0x01020304));
    const std::vector<Answer> answers = answersOf(m_fleet, outcome);

    // Only the two Linux cameras answer; VX001 ignores a Linux discovery.
    ASSERT_EQ(answers.size(), 2u);
    const auto announcements = linuxAnnouncements(answers);
    EXPECT_EQ(announcements[0].serial.view(), "CAM001");
    EXPECT_EQ(announcements[0].webPort, 8080);
    EXPECT_EQ(announcements[0].settings, linuxCamera().settings);
    EXPECT_EQ(announcements[0].carriedAddress, (Ipv4Address{192, 168, 0, 21}));
    EXPECT_EQ(announcements[0].carriedPort, 554);
    EXPECT_EQ(announcements[0].mac, LINUX_MAC);
    // The generated camera answers second, in fleet order, with the serial generatedCamera gives
    // it for number 2.
    EXPECT_EQ(announcements[1].serial.view(), "CAM000002");
    // The key is read straight from the encoded bytes at linux_layout::KEY, which shows each
    // answer took its own call of the key callback.
    EXPECT_EQ(fields::readU32(std::get<LinuxDatagram>(answers[0]), linux_layout::KEY), 100u);
    EXPECT_EQ(fields::readU32(std::get<LinuxDatagram>(answers[1]), linux_layout::KEY), 101u);
    EXPECT_EQ(outcome.logLine,
              R"({"family":"linux","op":"discover","sender_mac":"00:0A:0B:0C:0D:0E",)"
              R"("key":16909060,"answers":2})");
}

TEST_F(CameraFleetTest, VxWorksDiscoveryIsAnsweredByTheVxWorksCameraOnly) {
    // A VxWorks discovery carries no sender MAC or key, so its log line has only family, op and
    // the answer count.
    const RequestOutcome outcome = m_fleet.handle(buildVxWorksDiscovery());

    const auto announcements = vxworksAnnouncements(answersOf(m_fleet, outcome));
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(announcements[0].serial.view(), "VX001");
    EXPECT_EQ(announcements[0].mac, VXWORKS_MAC);
    EXPECT_EQ(announcements[0].settings, vxworksCamera().settings);
    EXPECT_EQ(announcements[0].carriedAddress, (Ipv4Address{10, 0, 0, 31}));
    EXPECT_EQ(outcome.logLine, R"({"family":"vxworks","op":"discover","answers":1})");
}

// Differs from both cameras' settings, so a change that took effect shows up in the next
// announcement.
const NetworkSettings NEW_SETTINGS{
    {172, 16, 5, 9}, {255, 255, 0, 0}, {172, 16, 0, 1}, {1, 1, 1, 1}};
constexpr Ipv4Address NEW_CARRIED{172, 16, 5, 10};

std::vector<std::uint8_t> changeRequest(CameraFamily family, std::string_view id,
                                        std::string_view password, const MacAddress& target) {
    // Carried port 8554 goes into every request, but only the Linux camera applies it (see the
    // port test).
    const ChangeRequestFields fields{id, password, target, NEW_SETTINGS, NEW_CARRIED, 8554};
    if (family == CameraFamily::Linux) {
        // Key 7 is fixed for every Linux change and shows up as "key":7 in the log lines.
        const LinuxDatagram datagram = buildLinuxChange(fields, HOST_MAC, 7);
        return {datagram.begin(), datagram.end()};
    }
    const VxWorksRequest datagram = buildVxWorksChange(fields);
    return {datagram.begin(), datagram.end()};
}

// Picks the family from the Answer alternative; std::get throws if the answer decodes as an
// announcement rather than a ReplyResult.
int resultOpcode(const Answer& answer) {
    if (const auto* datagram = std::get_if<LinuxDatagram>(&answer)) {
        return std::get<ReplyResult>(decodeLinuxReply(*datagram)).opcode;
    }
    return std::get<ReplyResult>(decodeVxWorksReply(std::get<VxWorksReply>(answer))).opcode;
}

/// The settings and carried address a camera announces in answer to a discovery.
std::pair<NetworkSettings, Ipv4Address> announced(CameraFleet& fleet, CameraFamily family,
                                                  const MacAddress& mac) {
    // Each call runs a real discovery through handle(), so it consumes a key. On a silenced camera
    // it finds nothing and records a failure.
    if (family == CameraFamily::Linux) {
        for (const auto& announcement :
             linuxAnnouncements(answersOf(fleet, fleet.handle(buildLinuxDiscovery(HOST_MAC))))) {
            if (announcement.mac == mac) {
                return {announcement.settings, announcement.carriedAddress};
            }
        }
    } else {
        for (const auto& announcement :
             vxworksAnnouncements(answersOf(fleet, fleet.handle(buildVxWorksDiscovery())))) {
            if (announcement.mac == mac) {
                return {announcement.settings, announcement.carriedAddress};
            }
        }
    }
    // Reached when no answer carries the MAC; the default pair lets the test go on.
    ADD_FAILURE() << "camera not announced";
    return {};
}

// One row of the change table: which camera is targeted with which credentials, the opcode
// expected back, and the result word expected in the log.
struct ChangeCase {
    const char* name;
    CameraFamily family;
    std::string_view id;
    std::string_view password;
    MacAddress target;
    std::optional<int> answer; // none: the request goes unanswered
    std::string_view result;
    bool keepsAddress = false; // the cameras answer success but apply nothing
};

TEST_F(CameraFleetTest, ChangeRequestsAreAnsweredAndAppliedOnlyWithTheRightCredentials) {
    // Credentials are compared whole and case-sensitively ("Secret" and "secre" fail). A request
    // of one family never reaches a camera of the other, even with that camera's MAC and
    // credentials.
    const ChangeCase cases[] = {
        {"linux right", CameraFamily::Linux, "admin", "secret", LINUX_MAC, OP_SET_DONE, "done"},
        {"linux wrong password", CameraFamily::Linux, "admin", "Secret", LINUX_MAC, OP_AUTH_FAIL,
         "auth_fail"},
        {"linux wrong id", CameraFamily::Linux, "root", "secret", LINUX_MAC, OP_AUTH_FAIL,
         "auth_fail"},
        {"linux password prefix", CameraFamily::Linux, "admin", "secre", LINUX_MAC, OP_AUTH_FAIL,
         "auth_fail"},
        {"linux unknown mac", CameraFamily::Linux, "admin", "secret", UNKNOWN_MAC, std::nullopt,
         "unknown_camera"},
        {"linux request for the vxworks camera", CameraFamily::Linux, "root", "vxpass", VXWORKS_MAC,
         std::nullopt, "unknown_camera"},
        {"vxworks right", CameraFamily::VxWorks, "root", "vxpass", VXWORKS_MAC, OP_SET_DONE,
         "done"},
        {"vxworks wrong password", CameraFamily::VxWorks, "root", "wrong", VXWORKS_MAC,
         OP_AUTH_FAIL, "auth_fail"},
        {"vxworks request for the linux camera", CameraFamily::VxWorks, "admin", "secret",
         LINUX_MAC, std::nullopt, "unknown_camera"},
        {"linux keeps its address", CameraFamily::Linux, "admin", "secret", LINUX_MAC, OP_SET_DONE,
         "done", true},
        {"vxworks keeps its address", CameraFamily::VxWorks, "root", "vxpass", VXWORKS_MAC,
         OP_SET_DONE, "done", true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fleet for each case, so a change applied in one case cannot leak into the next;
        // the key callback returns 5 throughout.
        std::vector<EmulatedCamera> cameras{linuxCamera(), vxworksCamera()};
        for (EmulatedCamera& camera : cameras) {
            // Set on both cameras, so the two keep-address rows work whichever family they target.
            camera.keepsAddress = c.keepsAddress;
        }
        CameraFleet fleet{std::move(cameras), [] { return 5u; }};
        // The before/after comparison always looks at the family's own known camera, even when the
        // request went to another MAC, to show that nothing changed there.
        const MacAddress knownTarget = c.family == CameraFamily::Linux ? LINUX_MAC : VXWORKS_MAC;
        const auto before = announced(fleet, c.family, knownTarget);

        const RequestOutcome outcome =
            fleet.handle(changeRequest(c.family, c.id, c.password, c.target));

        const std::vector<Answer> answers = answersOf(fleet, outcome);
        if (c.answer) {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(resultOpcode(answers[0]), *c.answer);
            // Alternative 0 of Answer is LinuxDatagram and 1 is VxWorksReply, so this checks that
            // the answer came back in the request's family.
            EXPECT_EQ(answers[0].index(), c.family == CameraFamily::Linux ? 0u : 1u);
        } else {
            EXPECT_TRUE(answers.empty());
        }
        // A substring search, since the rest of the line depends on the case; the whole line is
        // printed on failure.
        EXPECT_NE(outcome.logLine.find(R"("result":")" + std::string(c.result) + "\""),
                  std::string::npos)
            << outcome.logLine;
        const auto after = announced(fleet, c.family, knownTarget);
        // With keepsAddress the camera still answers "done", so the expected state depends on both
        // fields.
        if (c.result == "done" && !c.keepsAddress) {
            EXPECT_EQ(after.first, NEW_SETTINGS);
            EXPECT_EQ(after.second, NEW_CARRIED);
        } else {
            EXPECT_EQ(after, before);
            // In this two-camera fleet cameras()[0] is the Linux camera; its carried port must
            // stay 554 whenever nothing was applied.
            EXPECT_EQ(fleet.cameras()[0].carriedPort, linuxCamera().carriedPort);
        }
    }
}

TEST_F(CameraFleetTest, LinuxChangeTakesTheCarriedPortAndVxWorksKeepsItsOwn) {
    // Both changes use the right credentials and are both applied; only their effect on ports is
    // checked.
    m_fleet.handle(changeRequest(CameraFamily::Linux, "admin", "secret", LINUX_MAC));
    m_fleet.handle(changeRequest(CameraFamily::VxWorks, "root", "vxpass", VXWORKS_MAC));

    EXPECT_EQ(m_fleet.cameras()[0].carriedPort, 8554);
    // The VxWorks change also carries 8554, yet the camera keeps the carried port it had.
    EXPECT_EQ(m_fleet.cameras()[2].carriedPort, vxworksCamera().carriedPort);
    EXPECT_EQ(m_fleet.cameras()[0].webPort, 8080); // a change request has no web port
}

TEST_F(CameraFleetTest, ChangeLogLinesShowEveryFieldWithTextsEscaped) {
    // An ID with a quote, a backslash, a control character and a Latin-1
    // letter must still give one valid JSON line.
    const std::string_view oddId("a\"b\\c\x01\xE9", 7);
    // The odd admin_id makes CAM001 refuse, but the log still names the camera the request reached
    // and echoes every field.
    const RequestOutcome linuxOutcome =
        m_fleet.handle(changeRequest(CameraFamily::Linux, oddId, "secret", LINUX_MAC));
    const RequestOutcome vxworksOutcome =
        m_fleet.handle(changeRequest(CameraFamily::VxWorks, "root", "vxpass", VXWORKS_MAC));

    EXPECT_EQ(linuxOutcome.logLine,
              R"({"family":"linux","op":"set_network","admin_id":"a\"b\\c\u0001)"
              "\xC3\xA9" // é, written in UTF-8
              R"(",)"
              R"("admin_password":"secret","target_mac":"00:11:22:33:44:55","ip":"172.16.5.9",)"
              R"("mask":"255.255.0.0","gateway":"172.16.0.1","dns":"1.1.1.1",)"
              R"("carried":"172.16.5.10","carried_port":8554,"sender_mac":"00:0A:0B:0C:0D:0E",)"
              R"("key":7,"result":"auth_fail","camera":"CAM001"})");
    // VxWorks change lines have no carried_port, sender_mac or key fields.
    EXPECT_EQ(
        vxworksOutcome.logLine,
        R"({"family":"vxworks","op":"set_network","admin_id":"root","admin_password":"vxpass",)"
        R"("target_mac":"00:11:22:33:44:66","ip":"172.16.5.9","mask":"255.255.0.0",)"
        R"("gateway":"172.16.0.1","dns":"1.1.1.1","carried":"172.16.5.10",)"
        R"("result":"done","camera":"VX001"})");
}

TEST_F(CameraFleetTest, DatagramsThatAreNoRequestAreLoggedAndLeftUnanswered) {
    // Each malformed datagram starts from a valid one and spoils one thing, so only that one thing
    // can be what rejects it.
    LinuxDatagram badMarker = buildLinuxDiscovery(HOST_MAC);
    // A changed first byte is enough for the fleet to log the datagram as a dropped Linux one.
    badMarker[0] = 1;
    LinuxDatagram badChecksum =
        buildLinuxChange({"admin", "secret", LINUX_MAC, NEW_SETTINGS, {}, 0}, HOST_MAC, 7);
    // Flipping the low bit of one IP byte after building leaves the checksum stale, so the
    // datagram is still recognised as Linux but fails its checksum.
    badChecksum[linux_layout::CHANGE_IP] ^= 0x01;
    LinuxDatagram tooLong = buildLinuxDiscovery(HOST_MAC, 0);
    // Declaring a payload length of 101 is enough for the fleet to drop an otherwise valid
    // discovery.
    fields::writeU32(tooLong, linux_layout::PAYLOAD_LENGTH, 101);
    // A VxWorks-sized datagram whose first two bytes are the characters 1 and 3; it is no request,
    // so it is logged as unexpected with opcode 13.
    VxWorksRequest vxworksDone{};
    vxworksDone[0] = '1';
    vxworksDone[1] = '3';
    // The "ignored" rows log only their length and no family: 0, 123, 125 and 2000 bytes, and 40
    // bytes that are all the character 1.
    const struct {
        std::vector<std::uint8_t> datagram;
        std::string_view logLine;
    } cases[] = {
        {{}, R"({"op":"ignored","length":0})"},
        {std::vector<std::uint8_t>(40, '1'), R"({"op":"ignored","length":40})"},
        {std::vector<std::uint8_t>(123), R"({"op":"ignored","length":123})"},
        {std::vector<std::uint8_t>(125), R"({"op":"ignored","length":125})"},
        {std::vector<std::uint8_t>(2000), R"({"op":"ignored","length":2000})"},
        {{badMarker.begin(), badMarker.end()}, R"({"family":"linux","op":"dropped"})"},
        {{tooLong.begin(), tooLong.end()}, R"({"family":"linux","op":"dropped"})"},
        {{badChecksum.begin(), badChecksum.end()}, R"({"family":"linux","op":"checksum_failure"})"},
        {[] {
             // An announcement as a camera would send it, with key 9, fed back in. The fleet
             // answers no reply and logs its opcode 11 and its key.
             const auto reply = encodeLinuxAnnouncement(linuxAnnouncementOf(linuxCamera()), 9);
             return std::vector<std::uint8_t>(reply.begin(), reply.end());
         }(),
         R"({"family":"linux","op":"unexpected","opcode":11,"key":9})"},
        {{vxworksDone.begin(), vxworksDone.end()},
         R"({"family":"vxworks","op":"unexpected","opcode":13})"},
    };
    // No case may owe a reply, so the log line is the only thing that tells the cases apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        const RequestOutcome outcome = m_fleet.handle(c.datagram);
        EXPECT_TRUE(outcome.replies.empty());
        EXPECT_EQ(outcome.logLine, c.logLine);
    }
}

using Owed = std::vector<std::tuple<std::size_t, ReplyKind, double>>;

/// Each reply as (camera, kind, delay), to compare whole lists.
Owed owed(const RequestOutcome& outcome) {
    // Exact comparison of doubles holds here because the delays used, 0.5 and 2, are exactly
    // representable.
    Owed replies;
    for (const Reply& reply : outcome.replies) {
        replies.emplace_back(reply.camera, reply.kind, reply.delaySeconds);
    }
    return replies;
}

TEST(CameraFleetDelayTest, AnswersAreOwedAfterTheirCamerasDelaysAndAChangeTakesEffectAtOnce) {
    // Only CAM001 is slow: 0.5 s before it announces and 2 s before it answers a change. The
    // generated camera has no delays.
    EmulatedCamera slow = linuxCamera();
    slow.announceDelaySeconds = 0.5;
    slow.answerDelaySeconds = 2;
    CameraFleet fleet{{slow, generatedCamera(CameraFamily::Linux, 2)}, [] { return 1u; }};

    // The slow camera still comes first, in fleet order, with its 0.5 s; the other owes its
    // announcement at 0.
    EXPECT_EQ(owed(fleet.handle(buildLinuxDiscovery(HOST_MAC))),
              (Owed{{0, ReplyKind::Announcement, 0.5}, {1, ReplyKind::Announcement, 0}}));

    const RequestOutcome change =
        fleet.handle(changeRequest(CameraFamily::Linux, "admin", "secret", LINUX_MAC));
    EXPECT_EQ(owed(change), (Owed{{0, ReplyKind::ChangeDone, 2}}));
    // The answer delay is logged with three decimals, so 2 becomes 2.000.
    EXPECT_TRUE(
        change.logLine.ends_with(R"("result":"done","camera":"CAM001","answer_delay_s":2.000})"))
        << change.logLine;
    // Before its answer leaves, the camera already announces what it took.
    EXPECT_EQ(announced(fleet, CameraFamily::Linux, LINUX_MAC),
              std::pair(NEW_SETTINGS, NEW_CARRIED));
    // Encoding the owed reply after the change still gives SET_DONE, although the camera's address
    // has moved in the meantime.
    EXPECT_EQ(resultOpcode(fleet.encode(change.replies[0])), OP_SET_DONE);

    const RequestOutcome refused =
        fleet.handle(changeRequest(CameraFamily::Linux, "admin", "guess", LINUX_MAC));
    // A refusal waits the same 2 s as a success.
    EXPECT_EQ(owed(refused), (Owed{{0, ReplyKind::ChangeAuthFail, 2}}));
    EXPECT_EQ(resultOpcode(fleet.encode(refused.replies[0])), OP_AUTH_FAIL);
}

TEST_F(CameraFleetTest, AnAnswerSentLateIsLoggedWithWhatBecameOfIt) {
    // Reply{camera index, kind, delay}: index 0 is CAM001 and index 2 is VX001 in the fixture
    // fleet.
    const Reply done{0, ReplyKind::ChangeDone, 2};
    const Reply refused{2, ReplyKind::ChangeAuthFail, 2};
    const std::string linuxPrefix =
        R"({"event":"answer","family":"linux","camera":"CAM001","mac":"00:11:22:33:44:55",)";
    // FromCamera names the camera's own IP as source and FromHost writes "host"; the other two
    // fates replace source with a dropped reason.
    EXPECT_EQ(m_fleet.delayedAnswerLine(done, AnswerFate::FromCamera),
              linuxPrefix + R"("result":"done","source":"192.168.0.20"})");
    EXPECT_EQ(m_fleet.delayedAnswerLine(done, AnswerFate::FromHost),
              linuxPrefix + R"("result":"done","source":"host"})");
    EXPECT_EQ(m_fleet.delayedAnswerLine(done, AnswerFate::Silenced),
              linuxPrefix + R"("result":"done","dropped":"silenced"})");
    EXPECT_EQ(m_fleet.delayedAnswerLine(refused, AnswerFate::NotSent),
              R"({"event":"answer","family":"vxworks","camera":"VX001","mac":"00:11:22:33:44:66",)"
              R"("result":"auth_fail","dropped":"send_failed"})");
}

TEST_F(CameraFleetTest, ASilencedCameraHearsNothingUntilWoken) {
    // A control command is answered with one JSON line naming the camera its MAC matched.
    EXPECT_EQ(m_fleet.control("silence 00:11:22:33:44:55"),
              R"({"event":"control","command":"silence","camera":"CAM001",)"
              R"("mac":"00:11:22:33:44:55"})");

    const RequestOutcome discovery = m_fleet.handle(buildLinuxDiscovery(HOST_MAC));
    // Camera 0 is left out entirely; only the generated camera at index 1 owes an announcement.
    EXPECT_EQ(owed(discovery), (Owed{{1, ReplyKind::Announcement, 0}}));
    EXPECT_TRUE(discovery.logLine.ends_with(R"("answers":1})")) << discovery.logLine;
    const RequestOutcome change =
        m_fleet.handle(changeRequest(CameraFamily::Linux, "admin", "secret", LINUX_MAC));
    // A silenced camera neither answers a change nor applies it, even with the right credentials.
    EXPECT_TRUE(change.replies.empty());
    EXPECT_TRUE(change.logLine.ends_with(R"("result":"silenced","camera":"CAM001"})"))
        << change.logLine;
    EXPECT_EQ(m_fleet.cameras()[0].settings, linuxCamera().settings);

    EXPECT_EQ(m_fleet.control("wake 00:11:22:33:44:55"),
              R"({"event":"control","command":"wake","camera":"CAM001",)"
              R"("mac":"00:11:22:33:44:55"})");
    // After wake both Linux cameras answer again, in fleet order.
    EXPECT_EQ(owed(m_fleet.handle(buildLinuxDiscovery(HOST_MAC))),
              (Owed{{0, ReplyKind::Announcement, 0}, {1, ReplyKind::Announcement, 0}}));
}

TEST_F(CameraFleetTest, SetChangesTheGivenSettingsAsIfDoneAtTheCamera) {
    // Leading blanks, a tab as separator, dashes in the MAC, a trailing blank and keys in any
    // order are all accepted. The reply lists all four settings, with mask and gateway kept from
    // the camera.
    EXPECT_EQ(m_fleet.control("  set\t00-11-22-33-44-66 dns=9.9.9.9 ip=10.0.0.99 "),
              R"({"event":"control","command":"set","camera":"VX001","mac":"00:11:22:33:44:66",)"
              R"("ip":"10.0.0.99","mask":"255.0.0.0","gateway":"10.0.0.1","dns":"9.9.9.9"})");

    const auto [settings, carried] = announced(m_fleet, CameraFamily::VxWorks, VXWORKS_MAC);
    EXPECT_EQ(settings,
              (NetworkSettings{{10, 0, 0, 99}, {255, 0, 0, 0}, {10, 0, 0, 1}, {9, 9, 9, 9}}));
    // set touches only the four network settings, never the carried address.
    EXPECT_EQ(carried, vxworksCamera().carriedAddress);
}

TEST_F(CameraFleetTest, BadControlLinesAreRefusedAndChangeNothing) {
    const std::string mac = "00:11:22:33:44:55";
    // The rows cover an unknown word, an upper-case command, a missing or five-group MAC, an extra
    // word, a MAC no camera has, set with no key, a bad address, a key given twice, an unknown
    // key, a key with no "=", and a line over MAX_CONTROL_LINE.
    const struct {
        std::string line;
        std::string_view error;
    } cases[] = {
        {"hello", "not a command: silence MAC, wake MAC or set MAC ip=A mask=A gateway=A dns=A"},
        {"SILENCE " + mac, "not a command"},
        {"silence", "silence needs a MAC address like 00:11:22:33:44:55"},
        {"wake 00:11:22:33:44", "wake needs a MAC address"},
        {"silence " + mac + " now", "silence takes only a MAC address"},
        {"wake 00:11:22:33:44:99", "no camera has MAC 00:11:22:33:44:99"},
        {"set " + mac, "set needs at least one of ip=, mask=, gateway=, dns="},
        {"set " + mac + " ip=10.0.0.1 mask=255.255.0", "mask '255.255.0' is not an IPv4 address"},
        {"set " + mac + " ip=10.0.0.1 ip=10.0.0.2", "ip is given twice"},
        {"set " + mac + " colour=red", "'colour=red' is not ip=, mask=, gateway= or dns="},
        {"set " + mac + " ip", "'ip' is not ip=, mask=, gateway= or dns="},
        {"set " + mac + " ip=10.0.0.1" + std::string(MAX_CONTROL_LINE, ' '),
         "longer than 1024 characters"},
    };
    // Each bad line still gets a reply, an error object; only a substring of its message is
    // checked, so the rest of the wording may vary.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        const auto reply = m_fleet.control(c.line);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->starts_with(R"({"event":"control","error":")")) << *reply;
        EXPECT_NE(reply->find(c.error), std::string::npos) << *reply;
    }
    // None of the refused lines, "silence MAC now" included, changed or silenced the camera.
    EXPECT_EQ(m_fleet.cameras()[0].settings, linuxCamera().settings);
    EXPECT_FALSE(m_fleet.cameras()[0].silenced);
    // Empty and blank lines get no reply at all, unlike bad ones.
    EXPECT_EQ(m_fleet.control(""), std::nullopt);
    EXPECT_EQ(m_fleet.control(" \t "), std::nullopt);
}

} // namespace
} // namespace netlark
