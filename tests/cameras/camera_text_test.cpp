/*
 * Checks how a Camera built from a sample announcement turns into display text. Whole-row tests
 * compare all nine cells to literal strings. Other tests change one announcement field at a time
 * and check a single column through cellText, ipCellText or macText. Each test builds its camera
 * with cameraOf from the shared samples, so the untouched fields keep the sample values. The file
 * also checks CellText's capacity limit and the defaults cameraOf gives a VxWorks camera.
 */
#include "cameras/camera_text.h"
#include "sample_cameras.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

// Cells are collected in column index order, 0 to CAMERA_COLUMN_COUNT - 1, so a whole row can be
// compared against one vector literal.
std::vector<std::string> texts(const Camera& camera) {
    std::vector<std::string> result;
    for (int column = 0; column < CAMERA_COLUMN_COUNT; ++column) {
        result.emplace_back(cellText(camera, column).view());
    }
    return result;
}

TEST(CameraText, ALinuxCameraFillsAllNineColumns) {
    EXPECT_EQ(
        texts(cameraOf(samples::linuxAnnouncement())),
        (std::vector<std::string>{"LX-0001", "00:1A:A0:BC:DE:FF", "10.0.0.5", "10.0.0.1",
                                  "255.255.254.0", "10.0.0.2", "Linux", "192.168.1.200", "554"}));
}

// Unlike the Linux row, the last cell is empty here, while the carried address before it still
// shows.
TEST(CameraText, AVxWorksCameraLeavesTheCarriedPortEmpty) {
    EXPECT_EQ(
        texts(cameraOf(samples::vxworksAnnouncement())),
        (std::vector<std::string>{"VX-0001", "00:40:8C:A0:B1:C2", "172.16.3.4", "172.16.0.1",
                                  "255.255.0.0", "172.16.0.53", "VxWorks", "172.16.9.9", ""}));
}

// The web port and IP are written into the Linux sample, and column2 is the exact text the IP cell
// must show.
struct LinuxIpCase {
    std::uint16_t webPort;
    Ipv4Address ip;
    std::string column2;
};

class LinuxIpColumn : public ::testing::TestWithParam<LinuxIpCase> {};

// The web port shows only when it is not 80; the widest text still fits a cell.
TEST_P(LinuxIpColumn, ShowsTheWebPortUnlessItIs80) {
    // Only the web port and IP are replaced, so the IP cell text depends on nothing else from the
    // sample.
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    announcement.webPort = GetParam().webPort;
    announcement.settings.ip = GetParam().ip;
    EXPECT_EQ(ipCellText(cameraOf(announcement)).view(), GetParam().column2);
}

// Port 0 still shows, so only exactly 80 hides it. The last case is the widest possible text: 15
// characters of address plus ":65535" makes 21.
INSTANTIATE_TEST_SUITE_P(
    WebPorts, LinuxIpColumn,
    ::testing::Values(LinuxIpCase{80, {10, 0, 0, 5}, "10.0.0.5"},
                      LinuxIpCase{81, {10, 0, 0, 5}, "10.0.0.5:81"},
                      LinuxIpCase{0, {10, 0, 0, 5}, "10.0.0.5:0"},
                      LinuxIpCase{8080, {0, 0, 0, 0}, "0.0.0.0:8080"},
                      LinuxIpCase{65535, {255, 255, 255, 255}, "255.255.255.255:65535"}));

// Every value here has its top bit set (255, 128, 65535), so reading it through a signed type
// would print a negative number.
TEST(CameraText, OctetsAndPortsPrintUnsigned) {
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    announcement.settings.gateway = {255, 128, 0, 255};
    announcement.carriedAddress = {255, 255, 255, 255};
    announcement.carriedPort = 65535;
    const Camera camera = cameraOf(announcement);
    EXPECT_EQ(cellText(camera, COLUMN_GATEWAY).view(), "255.128.0.255");
    EXPECT_EQ(cellText(camera, COLUMN_CARRIED_ADDRESS).view(), "255.255.255.255");
    EXPECT_EQ(cellText(camera, COLUMN_CARRIED_PORT).view(), "65535");
}

// Each byte gives exactly two digits with a leading zero kept, so 0x0A gives "0A" and 0x00 gives
// "00".
TEST(CameraText, MacBytesPrintAsUpperCaseHexPairs) {
    EXPECT_EQ(macText({0x0A, 0xFF, 0xA0, 0x9F, 0x00, 0xBE}).view(), "0A:FF:A0:9F:00:BE");
}

// The serials fill each family's field exactly: 14 characters for Linux and 12 for VxWorks.
TEST(CameraText, SerialsOfFullWidthAreKeptWhole) {
    LinuxAnnouncement linuxSample = samples::linuxAnnouncement();
    linuxSample.serial = decltype(linuxSample.serial)::from("ABCDEFGHIJKLMN");
    VxWorksAnnouncement vxworks = samples::vxworksAnnouncement();
    vxworks.serial = decltype(vxworks.serial)::from("ABCDEFGHIJKL");
    EXPECT_EQ(cellText(cameraOf(linuxSample), COLUMN_SERIAL).view(), "ABCDEFGHIJKLMN");
    EXPECT_EQ(cellText(cameraOf(vxworks), COLUMN_SERIAL).view(), "ABCDEFGHIJKL");
}

// The VxWorks family announces no web port: its page is on the usual one,
// and it carries no port back.
TEST(CameraRecord, AVxWorksCameraHasTheUsualWebPortAndNoCarriedPort) {
    const Camera camera = cameraOf(samples::vxworksAnnouncement());
    EXPECT_EQ(camera.family, CameraFamily::VxWorks);
    EXPECT_EQ(camera.webPort, USUAL_WEB_PORT);
    EXPECT_EQ(camera.carriedPort, 0);
}

// Building from 40 characters keeps only the first CAPACITY of them, and a default CellText holds
// nothing.
TEST(CellText, KeepsAtMostItsCapacity) {
    const std::string longText(40, 'x');
    EXPECT_EQ(CellText(longText).view(), longText.substr(0, CellText::CAPACITY));
    EXPECT_TRUE(CellText().empty());
}

} // namespace
} // namespace netlark
