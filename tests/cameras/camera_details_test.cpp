#include "cameras/camera_details.h"
#include "sample_cameras.h"

#include <gtest/gtest.h>

namespace netlark {
namespace {

TEST(WebPageUrl, IsTheCamerasAddressWithTheWebPortTheListShows) {
    LinuxAnnouncement onPort81 = samples::linuxAnnouncement();
    onPort81.webPort = 81;
    EXPECT_EQ(webPageUrl(cameraOf(samples::linuxAnnouncement())), "http://10.0.0.5/");
    EXPECT_EQ(webPageUrl(cameraOf(onPort81)), "http://10.0.0.5:81/");
    EXPECT_EQ(webPageUrl(cameraOf(samples::vxworksAnnouncement())), "http://172.16.3.4/");
}

TEST(ClipboardLine, HoldsTheSevenVisibleAndHiddenTextsSeparatedByTabs) {
    EXPECT_EQ(clipboardLine(cameraOf(samples::vxworksAnnouncement())),
              "VX-0001\t00:40:8C:A0:B1:C2\t172.16.3.4\t172.16.0.1\t255.255.0.0\t172.16.0.53\t"
              "VxWorks");
}

// A serial is bytes from the network: a tab or line end in it must not
// split the line into other cells, and Latin-1 reaches the clipboard as UTF-8.
TEST(ClipboardLine, KeepsItsSevenFieldsWhateverTheSerialHolds) {
    EXPECT_EQ(clipboardLine(cameraOf(samples::awkwardSerialAnnouncement())),
              "A,\"b?\xC3\xA9??\t02:00:00:00:00:07\t10.0.0.7:8080\t10.0.0.1\t255.255.254.0\t"
              "10.0.0.2\tLinux");
}

} // namespace
} // namespace netlark
