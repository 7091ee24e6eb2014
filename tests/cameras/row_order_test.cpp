/*
 * Checks the camera table's orderings and its row filter. Each test builds cameras from the sample
 * announcements and changes one field. It sorts them with a given comparator and reads back how
 * one column shows each camera. Comparing the cell texts tests order and display together, so a
 * test fails if either the comparator or the column text is off.
 */
#include "cameras/camera_text.h"
#include "cameras/row_order.h"
#include "sample_cameras.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

// Only the IP and web port of the Linux sample change, so two cameras with equal IPs differ by
// port alone and the comparator's tie-break shows.
Camera linuxAt(Ipv4Address ip, std::uint16_t webPort) {
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    announcement.settings.ip = ip;
    announcement.webPort = webPort;
    return cameraOf(announcement);
}

// Every field but the MAC stays that of the VxWorks sample, so the order can come from the MAC
// alone.
Camera withMac(MacAddress mac) {
    Camera camera = cameraOf(samples::vxworksAnnouncement());
    camera.mac = mac;
    return camera;
}

/// The cameras sorted by `before`, each as its column `column` shows it.
std::vector<std::string> sorted(std::vector<Camera> cameras,
                                bool (*before)(const Camera&, const Camera&), int column) {
    // A stable sort keeps equal keys in their given order, so the expected list does not depend on
    // how the sort would break ties.
    std::ranges::stable_sort(cameras, before);
    std::vector<std::string> texts;
    for (const Camera& camera : cameras) {
        // Each text is copied into a std::string so the result can be compared with a vector of
        // literals.
        texts.emplace_back(cellText(camera, column).view());
    }
    return texts;
}

TEST(RowOrder, IpAddressesSortAsNumbersThenByPort) {
    EXPECT_EQ(sorted({linuxAt({192, 0, 2, 10}, 80), linuxAt({192, 0, 2, 9}, 81),
                      linuxAt({10, 0, 0, 5}, 8080), linuxAt({192, 0, 2, 9}, 80),
                      linuxAt({10, 0, 0, 5}, 81), linuxAt({9, 255, 255, 255}, 80)},
                     ipBefore, COLUMN_IP),
              (std::vector<std::string>{"9.255.255.255", "10.0.0.5:81", "10.0.0.5:8080",
                                        "192.0.2.9", "192.0.2.9:81", "192.0.2.10"}));
}

TEST(RowOrder, MacAddressesSortByTheirBytes) {
    // Bytes compare from the first: 00:0F... before 00:FF... before 0A:..., and within 00:0F the
    // last byte 00 before 01.
    EXPECT_EQ(sorted({withMac({0x0A, 0, 0, 0, 0, 0}), withMac({0, 0xFF, 0, 0, 0, 0}),
                      withMac({0, 0x0F, 0, 0, 0, 1}), withMac({0, 0x0F, 0, 0, 0, 0})},
                     macBefore, COLUMN_MAC),
              (std::vector<std::string>{"00:0F:00:00:00:00", "00:0F:00:00:00:01",
                                        "00:FF:00:00:00:00", "0A:00:00:00:00:00"}));
}

// One filter text and whether the sample camera must match it.
struct FilterCase {
    const char* text;
    bool matches;
};

class RowFilter : public ::testing::TestWithParam<FilterCase> {};

// The sample camera: serial LX-0001, MAC 00:1A:A0:BC:DE:FF, IP 10.0.0.5.
TEST_P(RowFilter, MatchesSerialMacOrIpIgnoringCase) {
    const Camera camera = cameraOf(samples::linuxAnnouncement());
    // Streaming the text makes a failure name the case that failed.
    EXPECT_EQ(matchesFilter(camera, GetParam().text), GetParam().matches) << GetParam().text;
}

// "0001" and "bc:de" show substring matching, and the upper and lower forms show that case is
// ignored. "LX-00012" is longer than the serial, so it cannot be a substring.
INSTANTIATE_TEST_SUITE_P(Texts, RowFilter,
                         ::testing::Values(FilterCase{"", true}, FilterCase{"lx-0001", true},
                                           FilterCase{"0001", true}, FilterCase{"bc:de", true},
                                           FilterCase{"BC:DE", true}, FilterCase{"10.0.0.5", true},
                                           FilterCase{"10.0.0.2", false}, // the DNS server only
                                           FilterCase{"255.255", false},  // the mask only
                                           FilterCase{"Linux", false},    // the family
                                           FilterCase{"LX-00012", false}));

} // namespace
} // namespace netlark
