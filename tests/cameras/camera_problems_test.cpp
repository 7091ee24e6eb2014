/*
 * Tests what the list tells the user about cameras. onLocalNetwork says whether an address lies in
 * the subnet of any of this computer's addresses. cameraProblems gathers a row's faults from the
 * table and those networks, and problemText words them after the camera's serial. statusLine
 * builds the status text from a ListStatus, the selected camera's problem text and an optional
 * count of cameras shown.
 */
#include "cameras/camera_problems.h"
#include "cameras/list_status.h"
#include "sample_cameras.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

constexpr Ipv4Address MASK_24{255, 255, 255, 0};
// The computer's address on a /24; cameras match by subnet, not by this exact address.
constexpr SubnetAddress LAN{{192, 168, 0, 10}, MASK_24};
// A second local network, a /16, for cases with more than one computer address.
constexpr SubnetAddress LAB{{10, 1, 0, 1}, {255, 255, 0, 0}};

struct NetworkCase {
    Ipv4Address ip;
    std::vector<SubnetAddress> localNetworks;
    bool onLocalNetwork;
};

class OnLocalNetwork : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(OnLocalNetwork, LooksInTheSubnetOfEachAddress) {
    EXPECT_EQ(onLocalNetwork(GetParam().ip, GetParam().localNetworks), GetParam().onLocalNetwork);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnLocalNetwork,
    ::testing::Values(NetworkCase{{192, 168, 0, 200}, {LAN}, true},
                      NetworkCase{{192, 168, 1, 200}, {LAN}, false},
                      NetworkCase{{10, 1, 200, 7}, {LAN, LAB}, true},
                      NetworkCase{{10, 2, 0, 7}, {LAN, LAB}, false},
                      // No network at all: no camera is reachable.
                      NetworkCase{{192, 168, 0, 200}, {}, false},
                      // A host route (a VPN's /32) holds only its own address.
                      NetworkCase{
                          {172, 16, 0, 2}, {{{172, 16, 0, 1}, {255, 255, 255, 255}}}, false},
                      NetworkCase{{172, 16, 0, 1}, {{{172, 16, 0, 1}, {255, 255, 255, 255}}}, true},
                      // An unconfigured camera.
                      NetworkCase{{0, 0, 0, 0}, {LAN, LAB}, false}));

struct Listed {
    std::string serial;
    std::uint8_t macTag; // the MAC's last byte: one tag, one camera
    Ipv4Address ip;
};

struct ProblemCase {
    const char* why;
    std::vector<Listed> cameras;
    std::string asked;
    std::string text;
};

class CameraProblemText : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(CameraProblemText, NamesTheCameraAndWhatIsWrong) {
    CameraTable table;
    for (const Listed& camera : GetParam().cameras) {
        LinuxAnnouncement announcement = samples::linuxAnnouncement();
        announcement.serial = decltype(announcement.serial)::from(camera.serial);
        announcement.mac[5] = camera.macTag;
        announcement.settings.ip = camera.ip;
        announcement.webPort = 8080; // the IP cell shows it; the address is what counts
        table.insert(cameraOf(announcement));
    }
    // Only LAN counts as local here, so cameras at 192.168.1.x or 10.9.x are off-network.
    const std::vector<SubnetAddress> localNetworks{LAN};
    for (int row = 0; row < table.size(); ++row) {
        if (table.camera(row).serial.view() == GetParam().asked) {
            const CameraProblems problems = cameraProblems(table, row, localNetworks);
            // any() must agree with whether problemText says anything.
            EXPECT_EQ(problems.any(), !GetParam().text.empty()) << GetParam().why;
            EXPECT_EQ(problemText(table.camera(row), problems), GetParam().text) << GetParam().why;
            return;
        }
    }
    // Reached only when no row carries the asked serial.
    FAIL() << GetParam().asked << " is not listed";
}

// The twin is named by its serial, and both faults are joined with "and" after the camera's own
// serial. CAM-1 and CAM-1b share MAC tag 1, and a row is never reported as the twin of a row with
// its own MAC.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProblemText,
    ::testing::Values(
        ProblemCase{"reachable and alone",
                    {{"CAM-1", 1, {192, 168, 0, 21}}, {"CAM-2", 2, {192, 168, 0, 22}}},
                    "CAM-1",
                    ""},
        ProblemCase{"on another network",
                    {{"CAM-1", 1, {192, 168, 0, 21}}, {"CAM-9", 9, {192, 168, 1, 64}}},
                    "CAM-9",
                    "CAM-9 is not on a network of this computer"},
        ProblemCase{"sharing its address",
                    {{"CAM-1", 1, {192, 168, 0, 21}}, {"CAM-2", 2, {192, 168, 0, 21}}},
                    "CAM-2",
                    "CAM-2 has the same IP address as CAM-1"},
        ProblemCase{"both",
                    {{"CAM-1", 1, {10, 9, 0, 1}}, {"CAM-2", 2, {10, 9, 0, 1}}},
                    "CAM-1",
                    "CAM-1 is not on a network of this computer and has the same IP address as "
                    "CAM-2"},
        ProblemCase{"one camera listed twice is not its own twin",
                    {{"CAM-1", 1, {192, 168, 0, 21}}, {"CAM-1b", 1, {192, 168, 0, 21}}},
                    "CAM-1b",
                    ""}));

// list holds the camera count and the scanning and full flags, in that order, as the designated
// initializers show.
struct StatusCase {
    ListStatus list;
    std::string selectedProblem;
    std::string line;
    // std::nullopt when no filter limits the rows; a number makes the line read "shown of total".
    std::optional<int> shown = std::nullopt;
};

class StatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, CountsTheCamerasThenAddsWhatTheUserShouldKnow) {
    EXPECT_EQ(statusLine(GetParam().list, GetParam().selectedProblem, GetParam().shown),
              GetParam().line);
}

// "camera" is singular only for exactly one found; with a shown count the word is always
// "cameras". No cameras while not scanning gives "No cameras found", and scanning with none gives
// just "Scanning...". The full notice and then the selected camera's problem each follow after ";
// ".
INSTANTIATE_TEST_SUITE_P(
    Lines, StatusLine,
    ::testing::Values(
        StatusCase{{0, false, false}, "", "No cameras found"},
        StatusCase{{1, false, false}, "", "1 camera found"},
        StatusCase{{2, false, false}, "", "2 cameras found"},
        StatusCase{{0, true, false}, "", "Scanning..."},
        StatusCase{
            {.cameras = 1, .scanning = true, .full = false}, "", "Scanning... 1 camera found"},
        StatusCase{
            {.cameras = 12, .scanning = true, .full = false}, "", "Scanning... 12 cameras found"},
        StatusCase{{65536, false, true},
                   "",
                   "65536 cameras found; the list is full: others are listed after a rescan"},
        StatusCase{{3, false, false},
                   "CAM-9 is not on a network of this computer",
                   "3 cameras found; CAM-9 is not on a network of this computer"},
        StatusCase{{12, false, false}, "", "3 of 12 cameras shown", 3},
        StatusCase{{1, false, false}, "", "0 of 1 cameras shown", 0},
        StatusCase{{12, true, false},
                   "A has the same IP address as B",
                   "Scanning... 12 of 12 cameras shown; A has the same IP address as B",
                   12},
        StatusCase{{65536, true, true},
                   "A has the same IP address as B",
                   "Scanning... 65536 cameras found; the list is full: others are listed after a "
                   "rescan; A has the same IP address as B"}));

} // namespace
} // namespace netlark
