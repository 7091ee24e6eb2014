// The status line's hints on a host with two adapters, seg-a (10.1.0.1/24)
// and seg-b (10.2.0.1/24), under tests/lab/two-segments: the window reads
// this computer's real networks, and emulated cameras behind each adapter
// answer with addresses on and off them.

#include "camera_setup_window.h"
#include "cameras/camera_text.h"
#include "lab_segment.h"
#include "message_recorder.h"
#include "program_window.h"
#include "ui/camera_setup_dlg.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netlark::testing {
namespace {

constexpr int ARRIVES_MS = 10000;

/// A camera option of the emulator: a Linux camera in a /24.
std::vector<std::string> camera(const std::string& serial, const std::string& mac,
                                const std::string& net, const std::string& host) {
    return {"--camera", "family=linux,serial=" + serial + ",mac=" + mac + ",ip=" + net + host +
                            ",mask=255.255.255.0,gateway=" + net + "1,dns=" + net + "1"};
}

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class NetworkHintsE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Behind seg-a: one camera on its network, one left on a network
        // this computer is not on. Behind seg-b: one on its network, and one
        // given the address of the first camera behind seg-a.
        m_camerasA =
            m_a.startCamsim(joined(camera("CAM-A1", "00:1A:01:00:00:01", "10.1.0.", "20"),
                                   camera("CAM-A9", "00:1A:01:00:00:09", "192.168.7.", "20")));
        m_camerasB =
            m_b.startCamsim(joined(camera("CAM-B1", "00:1A:02:00:00:01", "10.2.0.", "20"),
                                   camera("CAM-B2", "00:1A:02:00:00:02", "10.1.0.", "20")));
        ASSERT_NO_FATAL_FAILURE(
            openWindow(m_dialog, m_program.link, {.guardPeriod = std::chrono::milliseconds(200)}));
    }

    void TearDown() override {
        m_dialog.reset();
        // Whether or not the test added it.
        std::system(("ip address del 192.168.7.1/24 dev " + m_a.adapter + " 2>/dev/null").c_str());
    }

    CameraSetupWindow window() const { return CameraSetupWindow(*m_dialog); }

    /// Waits until all four cameras are listed and the scan is over.
    bool waitForTheFourCameras() const {
        return QTest::qWaitFor(
            [&] {
                return window().model().rowCount() == 4 && window().button("rescan").isEnabled();
            },
            ARRIVES_MS);
    }

    /// Selects the camera and returns the status line and its IP cell's tooltip.
    std::pair<std::string, std::string> select(const QString& serial) const {
        const int row = window().rowOf(serial);
        if (row < 0) {
            return {"(not listed)", ""};
        }
        window().clickRow(row);
        return {
            window().status().text().toStdString(),
            window().model().index(row, COLUMN_IP).data(Qt::ToolTipRole).toString().toStdString()};
    }

    const LabSegment m_a = LabSegment::fromEnvironment("A");
    const LabSegment m_b = LabSegment::fromEnvironment("B");
    MessageRecorder m_messages;
    std::unique_ptr<CamsimProcess> m_camerasA;
    std::unique_ptr<CamsimProcess> m_camerasB;
    ProgramLink m_program;
    std::unique_ptr<CCameraSetupDlg> m_dialog;
};

using Shown = std::pair<std::string, std::string>;

TEST_F(NetworkHintsE2eTest, ACameraOffTheAdaptersNetworksOrSharingAnAddressIsPointedOut) {
    ASSERT_TRUE(waitForTheFourCameras());

    EXPECT_EQ(select("CAM-B1"), (Shown{"4 cameras found", ""}));
    const std::string offNetwork = "CAM-A9 is not on a network of this computer";
    EXPECT_EQ(select("CAM-A9"), (Shown{"4 cameras found; " + offNetwork, offNetwork}));
    const std::string twins = "CAM-A1 has the same IP address as CAM-B2";
    EXPECT_EQ(select("CAM-A1"), (Shown{"4 cameras found; " + twins, twins}));
    const std::string twinsAgain = "CAM-B2 has the same IP address as CAM-A1";
    EXPECT_EQ(select("CAM-B2"), (Shown{"4 cameras found; " + twinsAgain, twinsAgain}));
    EXPECT_TRUE(m_messages.texts().empty());
}

// Giving the computer an address on the camera's network is the other way
// to reach it: the next scan sees that.
TEST_F(NetworkHintsE2eTest, ANetworkThisComputerJoinsCountsFromTheNextScan) {
    ASSERT_TRUE(waitForTheFourCameras());
    ASSERT_EQ(std::system(("ip address add 192.168.7.1/24 dev " + m_a.adapter).c_str()), 0);
    EXPECT_EQ(select("CAM-A9").second, "CAM-A9 is not on a network of this computer")
        << "not before the next scan";

    window().press("rescan");
    ASSERT_TRUE(waitForTheFourCameras());
    EXPECT_EQ(select("CAM-A9"), (Shown{"4 cameras found", ""}));
}

} // namespace
} // namespace netlark::testing
