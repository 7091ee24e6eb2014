/*
 * Checks parseCamsimOptions, which turns an argument list into either CamsimOptions or an
 * OptionError carrying a message. The tests build cameras from --linux and --vxworks counts and
 * from --camera key=value lists. They check that shared defaults (id, password, delays) fill only
 * the fields a camera leaves out, and they cover the burst and real-network options. A table of
 * refused command lines is matched against the error text by substring. The helper parse forwards
 * the call, and parsed turns an error into a test failure.
 */
#include "tools/camsim/camsim_options.h"

#include <gtest/gtest.h>

namespace netlark {
namespace {

// Takes string_views so call sites can pass a braced list of string literals, which outlive the
// call.
std::variant<CamsimOptions, OptionError> parse(std::vector<std::string_view> args) {
    return parseCamsimOptions(args);
}

// On an error, ADD_FAILURE records a non-fatal failure with the parser's own message and returns
// default options, so the test keeps running; the ASSERT_EQ on the camera count that follows then
// stops it before any indexing.
CamsimOptions parsed(std::vector<std::string_view> args) {
    auto result = parse(args);
    if (const auto* error = std::get_if<OptionError>(&result)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<CamsimOptions>(result);
}

TEST(CamsimOptionsTest, CameraTakesEveryField) {
    const auto options =
        parsed({"--camera", "family=linux,serial=CAM001,mac=00:11:22:aa:BB:cc,ip=192.168.0.20,"
                            "mask=255.255.255.0,gateway=192.168.0.1,dns=8.8.8.8,web-port=8080,"
                            "carried=192.168.0.21,carried-port=554,id=admin,password=se\\,c\\\\ret,"
                            "keep-address=yes"});

    ASSERT_EQ(options.cameras.size(), 1u);
    const EmulatedCamera& camera = options.cameras[0];
    EXPECT_EQ(camera.family, CameraFamily::Linux);
    EXPECT_EQ(camera.serial, "CAM001");
    // The hex digits were given in mixed case (aa, BB, cc) and still parse to the same bytes.
    EXPECT_EQ(camera.mac, (MacAddress{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(
        camera.settings,
        (NetworkSettings{{192, 168, 0, 20}, {255, 255, 255, 0}, {192, 168, 0, 1}, {8, 8, 8, 8}}));
    EXPECT_EQ(camera.webPort, 8080);
    EXPECT_EQ(camera.carriedAddress, (Ipv4Address{192, 168, 0, 21}));
    EXPECT_EQ(camera.carriedPort, 554);
    EXPECT_EQ(camera.adminId, "admin");
    EXPECT_EQ(camera.adminPassword, "se,c\\ret");
    EXPECT_TRUE(camera.keepsAddress);
    // Both stay empty because neither --burst nor --duration was given.
    EXPECT_FALSE(options.burst);
    EXPECT_FALSE(options.durationSeconds);
}

TEST(CamsimOptionsTest, CamerasAreNumberedByTheirPlaceAndOmittedFieldsAreGenerated) {
    // Cameras are numbered by command-line order from 1: --linux 2 makes cameras 1 and 2, --camera
    // makes 3 and --vxworks=1 makes 4. The --option=value form is accepted as well as a separate
    // value.
    const auto options = parsed({"--linux", "2", "--camera", "family=vxworks,ip=10.0.0.5",
                                 "--vxworks=1", "--duration", "1.5"});

    ASSERT_EQ(options.cameras.size(), 4u);
    const CameraFamily families[] = {CameraFamily::Linux, CameraFamily::Linux,
                                     CameraFamily::VxWorks, CameraFamily::VxWorks};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(options.cameras[i].family, families[i]);
        // i + 1 because camera numbers start at 1; the generated serial and MAC depend on both
        // family and number.
        EXPECT_EQ(options.cameras[i].serial, generatedCamera(families[i], i + 1).serial);
        EXPECT_EQ(options.cameras[i].mac, generatedCamera(families[i], i + 1).mac);
    }
    EXPECT_EQ(options.cameras[0].settings.ip, (Ipv4Address{192, 168, 0, 20}));
    EXPECT_EQ(options.cameras[3].settings.ip, (Ipv4Address{192, 168, 0, 23}));
    // A camera given an address carries that address unless told otherwise.
    EXPECT_EQ(options.cameras[2].settings.ip, (Ipv4Address{10, 0, 0, 5}));
    EXPECT_EQ(options.cameras[2].carriedAddress, (Ipv4Address{10, 0, 0, 5}));
    // keep-address was not given, so it stays off.
    EXPECT_FALSE(options.cameras[2].keepsAddress);
    EXPECT_EQ(options.durationSeconds, 1.5);
}

TEST(CamsimOptionsTest, IdAndPasswordDefaultsReachOnlyCamerasThatNameNone) {
    // --password and --id come after the cameras yet still reach them, so defaults are applied
    // only after every argument is read; camera 1 keeps its own password "own" but takes the
    // shared id.
    const auto options = parsed({"--camera", "family=linux,password=own", "--linux", "1",
                                 "--password", "shared", "--id", "boss"});

    ASSERT_EQ(options.cameras.size(), 2u);
    EXPECT_EQ(options.cameras[0].adminId, "boss");
    EXPECT_EQ(options.cameras[0].adminPassword, "own");
    EXPECT_EQ(options.cameras[1].adminId, "boss");
    EXPECT_EQ(options.cameras[1].adminPassword, "shared");
    // With no --password and no password field, a camera's password is "admin".
    EXPECT_EQ(parsed({"--vxworks", "1"}).cameras[0].adminPassword, "admin");
}

TEST(CamsimOptionsTest, DelayDefaultsReachOnlyCamerasThatGiveNone) {
    // Camera 1 gives its own announce delay, camera 2 gives none, and camera 3 gives
    // answer-delay=0. The explicit 0 survives the 3600 default, so giving 0 differs from giving
    // nothing.
    const auto options =
        parsed({"--camera", "family=linux,announce-delay=0.25", "--linux", "1", "--answer-delay",
                "3600", "--announce-delay=1.5", "--camera", "family=vxworks,answer-delay=0"});

    ASSERT_EQ(options.cameras.size(), 3u);
    EXPECT_EQ(options.cameras[0].announceDelaySeconds, 0.25);
    EXPECT_EQ(options.cameras[0].answerDelaySeconds, 3600);
    EXPECT_EQ(options.cameras[1].announceDelaySeconds, 1.5);
    EXPECT_EQ(options.cameras[1].answerDelaySeconds, 3600);
    EXPECT_EQ(options.cameras[2].announceDelaySeconds, 1.5);
    EXPECT_EQ(options.cameras[2].answerDelaySeconds, 0);
    // With no delay option or field at all, both delays are 0.
    const auto prompt = parsed({"--linux", "1"}).cameras[0];
    EXPECT_EQ(prompt.announceDelaySeconds, 0);
    EXPECT_EQ(prompt.answerDelaySeconds, 0);
}

TEST(CamsimOptionsTest, BurstTakesCountRateAndFamily) {
    const auto paced = parsed({"--burst", "100000", "--rate", "67000", "--family", "mixed"});
    ASSERT_TRUE(paced.burst);
    EXPECT_EQ(paced.burst->count, 100000u);
    EXPECT_EQ(paced.burst->rate, 67000u);
    EXPECT_EQ(paced.burst->family, BurstFamily::Mixed);

    // rate=max leaves the rate empty, and --family defaults to Linux.
    const auto fastest = parsed({"--burst=5", "--rate=max"});
    ASSERT_TRUE(fastest.burst);
    EXPECT_FALSE(fastest.burst->rate);
    EXPECT_EQ(fastest.burst->family, BurstFamily::Linux);
}

TEST(CamsimOptionsTest, RealNetworkIsOffUnlessGivenAndSuitsBothModes) {
    EXPECT_FALSE(parsed({"--linux", "1"}).realNetwork);
    EXPECT_TRUE(parsed({"--linux", "1", "--real-network"}).realNetwork);
    const auto burst = parsed({"--real-network", "--burst", "5"});
    EXPECT_TRUE(burst.realNetwork);
    EXPECT_TRUE(burst.burst);
}

// The invalid value x after --help is not reported, so --help takes effect over the arguments that
// follow it.
TEST(CamsimOptionsTest, HelpWinsOverWhatFollows) {
    EXPECT_TRUE(parsed({"--help", "--linux", "x"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
}

TEST(CamsimOptionsTest, BadCommandLinesAreRefusedNamingTheOption) {
    // Each case pairs a command line with a substring its error must contain. Shown limits include
    // counts from 0 to 100000 per option and in total (60000 plus 50000 fails at --vxworks),
    // serials up to 12 characters for vxworks and 14 for linux, and ids and passwords up to 10.
    // Delays run from 0 to 3600, durations must be finite and above 0, and bursts run from 1 to
    // 1000000.
    const struct {
        std::vector<std::string_view> args;
        std::string_view message;
    } cases[] = {
        {{"--linux"}, "--linux needs a value"},
        {{"--linux", "-1"}, "--linux: '-1' is not a whole number from 0 to 100000"},
        {{"--vxworks", "100001"}, "--vxworks: '100001' is not a whole number"},
        {{"--linux", "60000", "--vxworks", "50000"}, "--vxworks: more than 100000 cameras"},
        {{"--linux", "2x"}, "--linux: '2x'"},
        {{"--camera", "serial=X"}, "--camera: family=linux or family=vxworks is required"},
        {{"--camera", "family=solaris"}, "--camera: family 'solaris' is not linux or vxworks"},
        {{"--camera", "family=linux,mac=00:11:22:33:44"}, "--camera: mac '00:11:22:33:44'"},
        {{"--camera", "family=linux,mac=00:11:22:33:44"}, "--camera: mac '00:11:22:33:44'"},
        {{"--camera", "family=linux,ip=1.2.3"}, "--camera: ip '1.2.3' is not an IPv4 address"},
        {{"--camera", "family=linux,dns=1.2.3.256"}, "--camera: dns '1.2.3.256'"},
        {{"--camera", "family=linux,keep-address=maybe"},
         "--camera: keep-address 'maybe' is not yes or no"},
        {{"--camera", "family=linux,colour=red"}, "--camera: unknown field 'colour'"},
        {{"--camera", "family=linux,ip=1.2.3.4,ip=1.2.3.5"}, "--camera: field 'ip' is given twice"},
        {{"--camera", "family=linux,noequals"}, "--camera: 'noequals' is not a key=value field"},
        {{"--camera", "family=linux,"}, "--camera: '' is not a key=value field"},
        {{"--camera", "family=vxworks,carried-port=554"},
         "--camera: carried-port belongs to the linux family only"},
        {{"--camera", "family=linux,web-port=65536"}, "--camera web-port: '65536'"},
        {{"--camera", "family=vxworks,serial=ABCDEFGHIJKLM"},
         "--camera: serial 'ABCDEFGHIJKLM' is longer than 12 characters"},
        {{"--camera", "family=linux,serial=ABCDEFGHIJKLMNO"}, "is longer than 14 characters"},
        {{"--camera", "family=linux,id=ABCDEFGHIJK"},
         "--camera: id 'ABCDEFGHIJK' is longer than 10"},
        {{"--password", "ABCDEFGHIJK"}, "--password: password 'ABCDEFGHIJK' is longer than 10"},
        {{"--linux", "1", "--camera", "family=vxworks,mac=02:4E:4C:00:00:01"},
         "--camera: mac 02:4E:4C:00:00:01 is already camera 1's"},
        {{"--duration", "0"}, "--duration: '0' is not a number of seconds"},
        {{"--duration", "inf"}, "--duration: 'inf'"},
        {{"--duration", "1e300"}, "--duration: '1e300'"},
        {{"--announce-delay", "-1"},
         "--announce-delay: '-1' is not a number of seconds from 0 to 3600"},
        {{"--answer-delay", "3600.5"}, "--answer-delay: '3600.5'"},
        {{"--answer-delay", "nan"}, "--answer-delay: 'nan'"},
        {{"--answer-delay", ""}, "--answer-delay: ''"},
        {{"--camera", "family=linux,answer-delay=soon"},
         "--camera answer-delay: 'soon' is not a number of seconds from 0 to 3600"},
        {{"--camera", "family=vxworks,announce-delay=1e9"}, "--camera announce-delay: '1e9'"},
        {{"--answer-delay", "1", "--burst", "5"}, "--answer-delay cannot be combined with --burst"},
        {{"--burst", "0"}, "--burst: '0' is not a whole number from 1 to 1000000"},
        {{"--burst", "1000001"}, "--burst: '1000001'"},
        {{"--burst", "5", "--rate", "fast"}, "--rate: 'fast'"},
        {{"--burst", "5", "--rate", "0"}, "--rate: '0'"},
        {{"--burst", "5", "--family", "beos"}, "--family: 'beos' is not linux, vxworks or mixed"},
        {{"--burst", "5", "--camera", "family=linux"}, "--camera cannot be combined with --burst"},
        {{"--duration", "3", "--burst", "5"}, "--duration cannot be combined with --burst"},
        {{"--rate", "100"}, "--rate needs --burst"},
        {{"--family", "linux"}, "--family needs --burst"},
        {{"--real-network=yes"}, "--real-network takes no value"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"stray"}, "unexpected argument 'stray'"},
    };
    // SCOPED_TRACE tags any failure with the case's expected message. The ASSERT ends the whole
    // test at the first command line that unexpectedly parses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto result = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<OptionError>(result));
        EXPECT_NE(std::get<OptionError>(result).message.find(c.message), std::string::npos)
            << std::get<OptionError>(result).message;
    }
}

} // namespace
} // namespace netlark
