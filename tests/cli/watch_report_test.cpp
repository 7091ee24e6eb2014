#include "cli/watch_report.h"
#include "tests/cameras/sample_cameras.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace netlark {
namespace {

/// 2026-12-13 10:00:03 UTC.
const auto WHEN = std::chrono::system_clock::time_point(std::chrono::seconds(1797156003));

class WatchLine : public ::testing::Test {
protected:
    void SetUp() override {
        // putenv and tzset, which the C libraries of both systems have.
        static char utc[] = "TZ=UTC0";
        ::putenv(utc);
        ::tzset();
    }
};

TEST_F(WatchLine, TableTellsWhatAChangedCameraHadBefore) {
    const Camera before = cameraOf(samples::linuxAnnouncement());
    Camera after = before;
    after.settings.gateway = {10, 0, 0, 254};
    after.settings.dns = {9, 9, 9, 9};
    EXPECT_EQ(
        watchLine({effects::CameraEventKind::Changed, after, before}, WHEN, ListingFormat::Table),
        "2026-12-13 10:00:03  changed  LX-0001  00:1A:A0:BC:DE:FF  10.0.0.5 "
        "(was gateway 10.0.0.1, dns 10.0.0.2)\n");
}

TEST_F(WatchLine, TableShowsAHostileSerialWithoutItsControls) {
    const Camera camera = cameraOf(samples::awkwardSerialAnnouncement());
    const std::string line =
        watchLine({effects::CameraEventKind::Offline, camera, {}}, WHEN, ListingFormat::Table);
    EXPECT_EQ(line.find_first_of("\x01\n"), line.size() - 1) << line;
    EXPECT_NE(line.find("  offline  A,\"b?\xC3\xA9??  02:00:00:00:00:07  "), std::string::npos)
        << line;
}

TEST_F(WatchLine, JsonHasABeforeOnlyForAChange) {
    const Camera camera = cameraOf(samples::vxworksAnnouncement());
    const std::string back =
        watchLine({effects::CameraEventKind::Back, camera, {}}, WHEN, ListingFormat::Json);
    EXPECT_EQ(back.substr(0, 62),
              R"({"time": "2026-12-13T10:00:03Z", "event": "back", "camera": {")");
    EXPECT_EQ(back.find("before"), std::string::npos) << back;
    EXPECT_EQ(back.back(), '\n');
    EXPECT_EQ(back.find('\n'), back.size() - 1) << "one object per line";
}

} // namespace
} // namespace netlark
