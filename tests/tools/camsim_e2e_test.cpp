// netlark-camsim as a child process in the lab namespace, driven over real
// broadcasts the way Netlark drives cameras: requests to 255.255.255.255:7890,
// replies on port 1168.

#include "camsim_process.h"
#include "lab_client.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "transport/socket_address.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <tuple>

namespace netlark {
namespace {

using namespace std::chrono_literals;

// How long any reply, log line or ready line is awaited before the test gives up on it.
constexpr auto WAIT = 5s;
constexpr MacAddress HOST_MAC{0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
constexpr MacAddress LINUX_MAC{0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
constexpr MacAddress VXWORKS_MAC{0x00, 0x11, 0x22, 0x33, 0x44, 0x66};
// Both keys are logged in decimal: 0x11223344 as 287454020 and 0x55667788 as 1432778632, as in the
// expected lines below.
constexpr std::uint32_t DISCOVERY_KEY = 0x11223344;
constexpr std::uint32_t CHANGE_KEY = 0x55667788;

// Command-line arguments for the same two cameras the fleet unit tests build in code, one --camera
// option each with comma-separated key=value fields.
const std::vector<std::string> CAMERAS = {
    "--camera",
    "family=linux,serial=CAM001,mac=00:11:22:33:44:55,ip=192.168.0.20,mask=255.255.255.0,"
    "gateway=192.168.0.1,dns=8.8.8.8,web-port=8080,carried=192.168.0.21,carried-port=554,"
    "id=admin,password=secret",
    "--camera",
    "family=vxworks,serial=VX001,mac=00:11:22:33:44:66,ip=10.0.0.30,mask=255.0.0.0,"
    "gateway=10.0.0.1,dns=10.0.0.2,carried=10.0.0.31,id=root,password=vxpass",
};

// Differs from both cameras' settings; after a successful change the camera's answers come from
// 172.16.5.9.
const NetworkSettings NEW_SETTINGS{
    {172, 16, 5, 9}, {255, 255, 0, 0}, {172, 16, 0, 1}, {1, 1, 1, 1}};
constexpr Ipv4Address NEW_CARRIED{172, 16, 5, 10};

/// What `bytes` hold, decoded by `decode` as a `Datagram`, when that is a
/// `Wanted`; otherwise a failure and an empty `Wanted`.
template <typename Wanted, typename Datagram, typename Decode>
Wanted decodedAs(const std::vector<std::uint8_t>& bytes, Decode decode) {
    // tuple_size_v of the std::array datagram type is its fixed byte count, so a reply of the
    // other family's size fails here before any decoding.
    if (bytes.size() != std::tuple_size_v<Datagram>) {
        ADD_FAILURE() << "reply of " << bytes.size() << " bytes";
        return {};
    }
    // Copied into a value-initialised array because the decoders take the fixed-size datagram
    // type, not a vector.
    Datagram datagram{};
    std::copy(bytes.begin(), bytes.end(), datagram.begin());
    const auto decoded = decode(datagram);
    // Each failure returns an empty Wanted, so the test goes on and still reports later
    // mismatches.
    if (!std::holds_alternative<Wanted>(decoded)) {
        ADD_FAILURE() << "another kind of reply";
        return {};
    }
    return std::get<Wanted>(decoded);
}

LinuxAnnouncement linuxAnnouncementIn(const std::vector<std::uint8_t>& bytes) {
    return decodedAs<LinuxAnnouncement, LinuxDatagram>(bytes, decodeLinuxReply);
}

VxWorksAnnouncement vxworksAnnouncementIn(const std::vector<std::uint8_t>& bytes) {
    return decodedAs<VxWorksAnnouncement, VxWorksReply>(bytes, decodeVxWorksReply);
}

/// The opcode of a change answer of either family.
int resultOpcodeIn(const std::vector<std::uint8_t>& bytes) {
    // The two families' answers are told apart only by size. Anything not Linux-sized is decoded
    // as VxWorks, and if that size is wrong too it fails in decodedAs.
    if (bytes.size() == LINUX_DATAGRAM_SIZE) {
        return decodedAs<ReplyResult, LinuxDatagram>(bytes, decodeLinuxReply).opcode;
    }
    return decodedAs<ReplyResult, VxWorksReply>(bytes, decodeVxWorksReply).opcode;
}

class CamsimE2eTest : public ::testing::Test {
protected:
    /// Starts the emulator and waits until it listens.
    void start(const std::vector<std::string>& args) {
        // Replaces any emulator already running, which the signal test's loop relies on.
        m_camsim = std::make_unique<CamsimProcess>(args);
        // ASSERT in a helper only returns from the helper, so callers wrap start() in
        // ASSERT_NO_FATAL_FAILURE to stop the test; the emulator's error output is shown on
        // failure.
        ASSERT_TRUE(m_camsim->waitForLineStarting(R"({"event":"ready","port":7890)", WAIT))
            << m_camsim->errorOutput();
    }

    // A placeholder instead of an empty optional keeps EXPECT_EQ on log lines printing a readable
    // mismatch.
    std::string nextLogLine() { return m_camsim->nextLine(WAIT).value_or("(no line)"); }

    LabClient::Reply receive() {
        // EXPECT, not ASSERT: a missing reply is recorded and an empty Reply is returned, whose
        // bytes then fail decoding.
        auto reply = m_client.receive(WAIT);
        EXPECT_TRUE(reply) << "no reply";
        return reply.value_or(LabClient::Reply{});
    }

    void sendLinuxDiscovery() { m_client.send(buildLinuxDiscovery(HOST_MAC, DISCOVERY_KEY)); }

    // CAMERAS holds one camera per family, so exactly one announcement is expected, and the log
    // line gives the discovery key in decimal.
    LinuxAnnouncement discoverLinux() {
        sendLinuxDiscovery();
        const auto reply = receive();
        EXPECT_EQ(nextLogLine(),
                  R"({"family":"linux","op":"discover","sender_mac":"00:0A:0B:0C:0D:0E",)"
                  R"("key":287454020,"answers":1})");
        return linuxAnnouncementIn(reply.bytes);
    }

    VxWorksAnnouncement discoverVxWorks() {
        m_client.send(buildVxWorksDiscovery());
        const auto reply = receive();
        EXPECT_EQ(nextLogLine(), R"({"family":"vxworks","op":"discover","answers":1})");
        return vxworksAnnouncementIn(reply.bytes);
    }

    // The admin id is always "admin" and only the password varies; the target defaults to the
    // configured Linux camera.
    void sendLinuxChange(std::string_view password, const MacAddress& target = LINUX_MAC) {
        m_client.send(buildLinuxChange({"admin", password, target, NEW_SETTINGS, NEW_CARRIED, 8554},
                                       HOST_MAC, CHANGE_KEY));
    }

    void sendVxWorksChange(std::string_view password, const MacAddress& target = VXWORKS_MAC) {
        // Carried port 0, since the VxWorks camera applies none.
        m_client.send(buildVxWorksChange({"root", password, target, NEW_SETTINGS, NEW_CARRIED, 0}));
    }

    /// Sends a change request and returns the opcode of the result reply.
    int changeLinux(std::string_view password) {
        sendLinuxChange(password);
        return resultOpcodeIn(receive().bytes);
    }

    int changeVxWorks(std::string_view password) {
        sendVxWorksChange(password);
        return resultOpcodeIn(receive().bytes);
    }

    LabClient m_client; // bound to the reply port before any emulator starts
    std::unique_ptr<CamsimProcess> m_camsim;
};

// The log line expected for sendLinuxChange: the password is echoed in clear and 1432778632 is
// CHANGE_KEY.
std::string linuxChangeLine(std::string_view password, std::string_view result) {
    return R"({"family":"linux","op":"set_network","admin_id":"admin","admin_password":")" +
           std::string(password) +
           R"(","target_mac":"00:11:22:33:44:55","ip":"172.16.5.9","mask":"255.255.0.0",)"
           R"("gateway":"172.16.0.1","dns":"1.1.1.1","carried":"172.16.5.10","carried_port":8554,)"
           R"("sender_mac":"00:0A:0B:0C:0D:0E","key":1432778632,"result":")" +
           std::string(result) + R"(","camera":"CAM001"})";
}

// The same for VxWorks, whose line has no carried_port, sender_mac or key.
std::string vxworksChangeLine(std::string_view password, std::string_view result) {
    return R"({"family":"vxworks","op":"set_network","admin_id":"root","admin_password":")" +
           std::string(password) +
           R"(","target_mac":"00:11:22:33:44:66","ip":"172.16.5.9","mask":"255.255.0.0",)"
           R"("gateway":"172.16.0.1","dns":"1.1.1.1","carried":"172.16.5.10","result":")" +
           std::string(result) + R"(","camera":"VX001"})";
}

TEST_F(CamsimE2eTest, DiscoveryRequestsAreAnsweredWithTheConfiguredCameras) {
    ASSERT_NO_FATAL_FAILURE(start(CAMERAS));

    const LinuxAnnouncement linuxCamera = discoverLinux();
    EXPECT_EQ(linuxCamera.serial.view(), "CAM001");
    EXPECT_EQ(linuxCamera.mac, LINUX_MAC);
    EXPECT_EQ(
        linuxCamera.settings,
        (NetworkSettings{{192, 168, 0, 20}, {255, 255, 255, 0}, {192, 168, 0, 1}, {8, 8, 8, 8}}));
    EXPECT_EQ(linuxCamera.webPort, 8080);
    EXPECT_EQ(linuxCamera.carriedAddress, (Ipv4Address{192, 168, 0, 21}));
    EXPECT_EQ(linuxCamera.carriedPort, 554);

    const VxWorksAnnouncement vxworksCamera = discoverVxWorks();
    EXPECT_EQ(vxworksCamera.serial.view(), "VX001");
    EXPECT_EQ(vxworksCamera.mac, VXWORKS_MAC);
    EXPECT_EQ(vxworksCamera.settings,
              (NetworkSettings{{10, 0, 0, 30}, {255, 0, 0, 0}, {10, 0, 0, 1}, {10, 0, 0, 2}}));
    EXPECT_EQ(vxworksCamera.carriedAddress, (Ipv4Address{10, 0, 0, 31}));
}

TEST_F(CamsimE2eTest, RightPasswordChangesTheCameraAndTheNextDiscoveryAnnouncesIt) {
    ASSERT_NO_FATAL_FAILURE(start(CAMERAS));

    // The new settings and carried port 8554 show in the next Linux announcement; the VxWorks
    // camera is then changed on its own.
    EXPECT_EQ(changeLinux("secret"), OP_SET_DONE);
    EXPECT_EQ(nextLogLine(), linuxChangeLine("secret", "done"));
    const LinuxAnnouncement linuxCamera = discoverLinux();
    EXPECT_EQ(linuxCamera.settings, NEW_SETTINGS);
    EXPECT_EQ(linuxCamera.carriedAddress, NEW_CARRIED);
    EXPECT_EQ(linuxCamera.carriedPort, 8554);

    EXPECT_EQ(changeVxWorks("vxpass"), OP_SET_DONE);
    EXPECT_EQ(nextLogLine(), vxworksChangeLine("vxpass", "done"));
    const VxWorksAnnouncement vxworksCamera = discoverVxWorks();
    EXPECT_EQ(vxworksCamera.settings, NEW_SETTINGS);
    EXPECT_EQ(vxworksCamera.carriedAddress, NEW_CARRIED);
}

TEST_F(CamsimE2eTest, WrongPasswordIsRefusedAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(start(CAMERAS));

    // A refused change is still logged with every field and leaves the address the camera started
    // with.
    EXPECT_EQ(changeLinux("guess"), OP_AUTH_FAIL);
    EXPECT_EQ(nextLogLine(), linuxChangeLine("guess", "auth_fail"));
    EXPECT_EQ(discoverLinux().settings.ip, (Ipv4Address{192, 168, 0, 20}));

    EXPECT_EQ(changeVxWorks("guess"), OP_AUTH_FAIL);
    EXPECT_EQ(nextLogLine(), vxworksChangeLine("guess", "auth_fail"));
    EXPECT_EQ(discoverVxWorks().settings.ip, (Ipv4Address{10, 0, 0, 30}));
}

TEST_F(CamsimE2eTest, RequestsForNoCameraAreLoggedButNotAnswered) {
    ASSERT_NO_FATAL_FAILURE(start(CAMERAS));

    constexpr MacAddress UNKNOWN_MAC{0x00, 0x11, 0x22, 0x33, 0x44, 0x77};
    // Neither this change for an unknown MAC nor the 60 bytes of the character 1 (0x31) gets an
    // answer; both are only logged, in the order they were sent.
    sendVxWorksChange("vxpass", UNKNOWN_MAC);
    m_client.send(std::vector<std::uint8_t>(60, 0x31));
    EXPECT_EQ(
        nextLogLine(),
        R"({"family":"vxworks","op":"set_network","admin_id":"root","admin_password":"vxpass",)"
        R"("target_mac":"00:11:22:33:44:77","ip":"172.16.5.9","mask":"255.255.0.0",)"
        R"("gateway":"172.16.0.1","dns":"1.1.1.1","carried":"172.16.5.10",)"
        R"("result":"unknown_camera"})");
    EXPECT_EQ(nextLogLine(), R"({"op":"ignored","length":60})");
    // Had the change been answered, its result would arrive before this announcement.
    EXPECT_EQ(discoverVxWorks().serial.view(), "VX001");
}

TEST_F(CamsimE2eTest, EachCameraAnswersFromItsOwnAddressAndAfterAChangeFromItsNewOne) {
    ASSERT_NO_FATAL_FAILURE(start(CAMERAS));
    constexpr Ipv4Address LINUX_IP{192, 168, 0, 20};

    sendLinuxDiscovery();
    // The reply's source is the camera's own IP, not the host's.
    EXPECT_EQ(receive().source, LINUX_IP);
    m_client.send(buildVxWorksDiscovery());
    EXPECT_EQ(receive().source, (Ipv4Address{10, 0, 0, 30}));

    // A refusal changes nothing, so it still comes from 192.168.0.20.
    sendLinuxChange("guess");
    const auto refusal = receive();
    EXPECT_EQ(resultOpcodeIn(refusal.bytes), OP_AUTH_FAIL);
    EXPECT_EQ(refusal.source, LINUX_IP);

    sendLinuxChange("secret");
    const auto done = receive();
    EXPECT_EQ(resultOpcodeIn(done.bytes), OP_SET_DONE);
    // The success answer already leaves from the new address, so the change is applied before the
    // answer is sent.
    EXPECT_EQ(done.source, NEW_SETTINGS.ip);
    sendLinuxDiscovery();
    EXPECT_EQ(receive().source, NEW_SETTINGS.ip);
}

TEST_F(CamsimE2eTest, AnAddressThatCannotBeASourceIsNamedOnceAndTheHostsIsUsedInstead) {
    // A camera without an address yet: 0.0.0.0 is no source.
    ASSERT_NO_FATAL_FAILURE(start({"--camera", "family=vxworks,ip=0.0.0.0"}));

    // Two discoveries make the emulator meet the unusable source twice, so the error output can be
    // checked to name it only once.
    for (int scan = 0; scan < 2; ++scan) {
        m_client.send(buildVxWorksDiscovery());
        const auto reply = receive();
        EXPECT_EQ(vxworksAnnouncementIn(reply.bytes).settings.ip, (Ipv4Address{0, 0, 0, 0}));
        EXPECT_EQ(reply.source, LOOPBACK_ADDRESS) << "the lab's route sends the host's from lo";
    }
    // An exit status of 0 shows that the unusable address did not stop the emulator.
    EXPECT_EQ(m_camsim->stop(), 0);
    const std::string message = "cannot send from the camera address 0.0.0.0";
    const std::string errors = m_camsim->errorOutput();
    const std::size_t first = errors.find(message);
    EXPECT_NE(first, std::string::npos) << errors;
    // Searching again from first + 1 finds no second copy of the message.
    EXPECT_EQ(errors.find(message, first + 1), std::string::npos) << errors;
}

TEST_F(CamsimE2eTest, DelayedCamerasAnswerLateWithoutHoldingUpTheOthers) {
    using Clock = std::chrono::steady_clock;
    constexpr MacAddress LATE_ANNOUNCER{0x00, 0x1D, 0x00, 0x00, 0x00, 0x01};
    constexpr MacAddress PROMPT{0x00, 0x1D, 0x00, 0x00, 0x00, 0x02};
    constexpr MacAddress LATE_ANSWERER{0x00, 0x1D, 0x00, 0x00, 0x00, 0x03};
    // The late answerer takes its delay from --answer-delay; the prompt one overrides it.
    ASSERT_NO_FATAL_FAILURE(start({
        "--answer-delay",
        "1",
        "--id",
        "root",
        "--password",
        "pw",
        "--camera",
        "family=linux,serial=LATE-ANNOUNCE,mac=00:1D:00:00:00:01,ip=192.168.0.30,"
        "announce-delay=1,answer-delay=0",
        "--camera",
        "family=linux,serial=PROMPT,mac=00:1D:00:00:00:02,ip=192.168.0.31,id=admin,"
        "answer-delay=0",
        "--camera",
        "family=vxworks,serial=LATE-ANSWER,mac=00:1D:00:00:00:03,ip=192.168.0.32",
    }));

    // While one camera's announcement waits, another's answers go out at once.
    const auto discovered = Clock::now();
    // Only PROMPT's announcement arrives at once; LATE-ANNOUNCE's is still waiting.
    sendLinuxDiscovery();
    EXPECT_EQ(linuxAnnouncementIn(receive().bytes).mac, PROMPT);
    // PROMPT's own id admin with the shared default password pw.
    m_client.send(buildLinuxChange({"admin", "pw", PROMPT, NEW_SETTINGS, NEW_CARRIED, 8554},
                                   HOST_MAC, CHANGE_KEY));
    // This answer arrives before the delayed announcement, so one camera's wait does not hold up
    // another's replies.
    EXPECT_EQ(resultOpcodeIn(receive().bytes), OP_SET_DONE);
    const auto late = receive();
    EXPECT_EQ(linuxAnnouncementIn(late.bytes).mac, LATE_ANNOUNCER);
    EXPECT_EQ(late.source, (Ipv4Address{192, 168, 0, 30}));
    // Measured from before the discovery was sent.
    EXPECT_GE(Clock::now() - discovered, 1s);
    // Skip the discovery and change log lines, which this test does not check.
    nextLogLine();
    nextLogLine();

    // The change takes effect when it arrives: the camera already announces
    // it, from its new address, before its answer leaves.
    const auto changed = Clock::now();
    sendVxWorksChange("pw", LATE_ANSWERER);
    // The change's log line is read before any answer arrives and already shows the 1 s delay to
    // come.
    const std::string changeLine = nextLogLine();
    EXPECT_NE(changeLine.find(R"("result":"done","camera":"LATE-ANSWER","answer_delay_s":1.000})"),
              std::string::npos)
        << changeLine;
    // A discovery sent during the wait is answered first, already with NEW_SETTINGS and from
    // 172.16.5.9.
    m_client.send(buildVxWorksDiscovery());
    const auto announced = receive();
    EXPECT_EQ(vxworksAnnouncementIn(announced.bytes).settings, NEW_SETTINGS);
    EXPECT_EQ(announced.source, NEW_SETTINGS.ip);
    const auto answer = receive();
    EXPECT_EQ(resultOpcodeIn(answer.bytes), OP_SET_DONE);
    EXPECT_EQ(answer.source, NEW_SETTINGS.ip);
    EXPECT_GE(Clock::now() - changed, 1s);
    // When the delayed answer leaves, a separate answer event is logged with the address it was
    // sent from.
    EXPECT_EQ(m_camsim->waitForLineStarting(R"({"event":"answer")", WAIT),
              R"({"event":"answer","family":"vxworks","camera":"LATE-ANSWER",)"
              R"("mac":"00:1D:00:00:00:03","result":"done","source":"172.16.5.9"})");
}

TEST_F(CamsimE2eTest, ControlLinesSilenceWakeAndReaddressACameraWhileItServes) {
    std::vector<std::string> args = CAMERAS;
    // A half-second answer delay on every camera leaves time to silence CAM001 between its change
    // and its answer.
    args.insert(args.end(), {"--answer-delay", "0.5"});
    ASSERT_NO_FATAL_FAILURE(start(args));
    const std::string linuxCamera = R"("camera":"CAM001","mac":"00:11:22:33:44:55")";

    EXPECT_EQ(m_camsim->control("silence 00:11:22:33:44:55"),
              R"({"event":"control","command":"silence",)" + linuxCamera + "}");
    sendLinuxDiscovery();
    // With CAM001 silenced no Linux camera is left to answer, so the log shows 0 answers.
    EXPECT_TRUE(nextLogLine().ends_with(R"("answers":0})"));
    sendLinuxChange("secret");
    EXPECT_TRUE(nextLogLine().ends_with(R"("result":"silenced","camera":"CAM001"})"));
    // Had the silenced camera answered either, that would arrive first.
    EXPECT_EQ(discoverVxWorks().serial.view(), "VX001");

    EXPECT_EQ(m_camsim->control("wake 00:11:22:33:44:55"),
              R"({"event":"control","command":"wake",)" + linuxCamera + "}");
    // Still the original address: the change sent while the camera was silenced was never applied.
    EXPECT_EQ(discoverLinux().settings.ip, (Ipv4Address{192, 168, 0, 20}))
        << "changed while silent";

    // Only ip is given; the reply shows mask, gateway and dns kept from the camera.
    EXPECT_EQ(m_camsim->control("set 00:11:22:33:44:55 ip=192.168.0.99"),
              R"({"event":"control","command":"set",)" + linuxCamera +
                  R"(,"ip":"192.168.0.99","mask":"255.255.255.0","gateway":"192.168.0.1",)"
                  R"("dns":"8.8.8.8"})");
    sendLinuxDiscovery();
    const auto readdressed = receive();
    EXPECT_EQ(linuxAnnouncementIn(readdressed.bytes).settings.ip, (Ipv4Address{192, 168, 0, 99}));
    EXPECT_EQ(readdressed.source, (Ipv4Address{192, 168, 0, 99}));
    // Consume the discovery's log line so that later reads see what follows.
    nextLogLine();

    // Silenced while its answer waits, the camera sends none.
    sendLinuxChange("secret");
    // Consume the change's log line; CAM001 is awake, so the change is applied and its answer owed
    // after 0.5 s.
    nextLogLine();
    // The silence arrives within the 0.5 s the answer waits, so the answer event reports it
    // dropped.
    m_camsim->sendControl("silence 00:11:22:33:44:55");
    EXPECT_EQ(m_camsim->waitForLineStarting(R"({"event":"answer")", WAIT),
              R"({"event":"answer","family":"linux",)" + linuxCamera +
                  R"(,"result":"done","dropped":"silenced"})");
    // The dropped answer never reaches the client: the next reply received is the VxWorks
    // announcement.
    EXPECT_EQ(discoverVxWorks().serial.view(), "VX001");

    // A MAC whose last group has one digit is refused, and the error echoes the whole line.
    EXPECT_EQ(m_camsim->control("wake 00:11:22:33:44:5"),
              R"({"event":"control","error":"wake needs a MAC address like 00:11:22:33:44:55",)"
              R"("line":"wake 00:11:22:33:44:5"})");
    // The end of control input changes nothing: the cameras go on answering.
    m_camsim->closeInput();
    EXPECT_EQ(discoverVxWorks().serial.view(), "VX001");
    // stop() with no signal argument ends with the same "signal" reason as the signals tested
    // below.
    EXPECT_EQ(m_camsim->stop(), 0);
    EXPECT_EQ(m_camsim->nextLine(WAIT), R"({"event":"stopped","reason":"signal"})");
}

TEST_F(CamsimE2eTest, StopsCleanlyOnSignalsAndAfterItsDuration) {
    // Each pass starts a fresh emulator, replacing the one before.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_NO_FATAL_FAILURE(start(CAMERAS));
        EXPECT_EQ(m_camsim->stop(signal), 0);
        EXPECT_EQ(m_camsim->nextLine(WAIT), R"({"event":"stopped","reason":"signal"})");
    }

    // --duration 0.2 makes the emulator stop on its own, with reason "duration" and exit status 0.
    ASSERT_NO_FATAL_FAILURE(start({"--linux", "1", "--duration", "0.2"}));
    EXPECT_EQ(m_camsim->nextLine(WAIT), R"({"event":"stopped","reason":"duration"})");
    EXPECT_EQ(m_camsim->waitExit(), 0);
}

TEST_F(CamsimE2eTest, BadOptionExitsWithStatusTwoAndNamesIt) {
    // A CamsimProcess of its own rather than start(), since no ready line will come.
    CamsimProcess camsim({"--camera", "family=linux,mac=nonsense"});
    EXPECT_EQ(camsim.waitExit(), 2);
    // The error names both the option and the value it refused.
    EXPECT_NE(camsim.errorOutput().find("--camera: mac 'nonsense'"), std::string::npos);
}

// As process 1 of a process namespace of its own the emulator shares process
// 1's network namespace, as it does when started by hand on a machine. The
// lab keeps that network private, so even the override is safe to try.
TEST(CamsimGuardTest, RefusesProcessOnesNetworkUnlessGivenRealNetwork) {
    // unshare --pid --fork --mount-proc runs the emulator as process 1 of a new process namespace
    // while it keeps the current network namespace; /usr/bin/env finds unshare on the PATH.
    const auto asProcessOne = [](std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"unshare", "--pid", "--fork", "--mount-proc", CamsimProcess::path()});
        return std::make_unique<ChildProcess>("/usr/bin/env", args);
    };

    // Refused with exit status 2 and nothing on standard output, so no ready line.
    const auto refused = asProcessOne({"--linux", "1"});
    EXPECT_EQ(refused->waitExit(), 2);
    EXPECT_EQ(refused->nextLine(WAIT), std::nullopt) << "it bound its port";
    const std::string message = refused->errorOutput();
    EXPECT_NE(message.find("refusing to start in the machine's own network namespace"),
              std::string::npos)
        << message;
    // The refusal names --real-network as the way to start anyway.
    EXPECT_NE(message.find("--real-network"), std::string::npos) << message;

    // With --real-network it starts and reports ready, then leaves after its 0.2 s duration.
    const auto allowed = asProcessOne({"--linux", "1", "--duration", "0.2", "--real-network"});
    EXPECT_TRUE(allowed->waitForLineStarting(R"({"event":"ready","port":7890)", WAIT))
        << allowed->errorOutput();
    EXPECT_EQ(allowed->waitExit(), 0);
}

TEST_F(CamsimE2eTest, PacedBurstDeliversEveryAnnouncementOnce) {
    constexpr std::size_t COUNT = 400;
    // Its own CamsimProcess: the burst sends announcements without being asked, so the client
    // sends nothing and no ready line is awaited.
    CamsimProcess camsim({"--burst", "400", "--rate", "20000", "--family", "mixed"});

    std::set<std::string> serials;
    std::size_t linuxCount = 0;
    // Each of the 400 must arrive within WAIT of the one before; the loop stops at the first that
    // does not.
    for (std::size_t i = 0; i < COUNT; ++i) {
        const auto reply = m_client.receive(WAIT);
        ASSERT_TRUE(reply) << "only " << i << " announcements arrived";
        // Linux and VxWorks announcements are told apart by size.
        if (reply->bytes.size() == LINUX_DATAGRAM_SIZE) {
            serials.emplace(linuxAnnouncementIn(reply->bytes).serial.view());
            ++linuxCount;
        } else {
            serials.emplace(vxworksAnnouncementIn(reply->bytes).serial.view());
        }
    }
    // 400 distinct serials after 400 receives means that none came twice.
    EXPECT_EQ(serials.size(), COUNT);
    // A mixed burst is half of each family, so 200 are Linux.
    EXPECT_EQ(linuxCount, COUNT / 2);
    const auto summary = camsim.nextLine(WAIT);
    ASSERT_TRUE(summary);
    // Only the prefix is compared, since elapsed_s varies from run to run.
    EXPECT_TRUE(summary->starts_with(
        R"({"event":"burst","family":"mixed","requested":400,"sent":400,"elapsed_s":)"))
        << *summary;
    EXPECT_EQ(camsim.waitExit(), 0);
}

} // namespace
} // namespace netlark
