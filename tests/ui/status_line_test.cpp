/*
 * Tests the status line and the IP Address cell marks. While the guard runs the line says a scan
 * is under way, and after that it only counts cameras. When a camera is selected, the line adds
 * that camera's problem: it is on no network of this computer, or it shares its IP with another
 * camera. The same problem is set as the IP cell's tooltip and icon. Helpers read and wait on the
 * status text, wait for Rescan, and find a row's IP cell by serial. The networks are read again
 * for every scan.
 */
#include "camera_setup_fixture.h"
#include "cameras/camera_text.h"

#include <QAccessible>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

/// A camera of the family at `ip` with its own MAC address.
LinuxAnnouncement linuxCameraAt(std::string_view serial, std::uint8_t macTag,
                                const Ipv4Address& ip) {
    // Only the last MAC byte and the IP change, so each such camera has a MAC of its own while
    // keeping the fixture's other settings.
    LinuxAnnouncement camera = linuxCamera(serial);
    camera.mac[5] = macTag;
    camera.settings.ip = ip;
    return camera;
}

class StatusLineTest : public CameraSetupTest {
protected:
    std::string status() const { return window().status().text().toStdString(); }

    // Polls for up to 10 s, because the text changes as queued events are handled.
    bool waitForStatus(const std::string& text) const {
        return QTest::qWaitFor([&] { return status() == text; }, 10000);
    }

    bool waitForRescanEnabled() const {
        return QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000);
    }

    /// The IP Address cell of a camera: its tooltip, and whether it shows an icon.
    QString ipTooltip(const QString& serial) const {
        return window()
            .model()
            .index(window().rowOf(serial), COLUMN_IP)
            .data(Qt::ToolTipRole)
            .toString();
    }
    bool ipWarned(const QString& serial) const {
        const QVariant icon =
            window().model().index(window().rowOf(serial), COLUMN_IP).data(Qt::DecorationRole);
        // A cell counts as marked only when its decoration is a non-null icon; an empty QVariant
        // or a null icon means no mark.
        return icon.canConvert<QIcon>() && !icon.value<QIcon>().isNull();
    }

    void select(const QString& serial) const { window().clickRow(window().rowOf(serial)); }
};

TEST_F(StatusLineTest, SaysAScanIsUnderWayWhileTheGuardRuns) {
    // The full guard period keeps the scan under way for every check below.
    openDialog(Session::GUARD_PERIOD);
    EXPECT_EQ(status(), "Scanning...");
    announce(linuxCamera("LX-0002"));
    EXPECT_TRUE(waitForStatus("Scanning... 1 camera found")) << status();
    announce(vxworksCamera("vx-0001"));
    EXPECT_TRUE(waitForStatus("Scanning... 2 cameras found")) << status();
}

TEST_F(StatusLineTest, CountsTheCamerasOnceTheScanIsOverAndStartsAgainWithARescan) {
    openDialog(50ms);
    ASSERT_TRUE(waitForRescanEnabled());
    // This is the text after the 50 ms guard ends with no announcements.
    EXPECT_EQ(status(), "No cameras found");
    announce(linuxCamera("LX-0002"));
    EXPECT_TRUE(waitForStatus("1 camera found")) << status();
    announce(vxworksCamera("vx-0001"));
    announce(linuxCameraAt("LX-0003", 3, {10, 0, 0, 6}));
    EXPECT_TRUE(waitForStatus("3 cameras found")) << status();

    window().press("rescan");
    EXPECT_EQ(status(), "Scanning...");
    // The rescan empties the list, so the count starts again from zero once the guard ends.
    EXPECT_TRUE(waitForStatus("No cameras found"));
}

// Screen readers read the label by its name and its description, and Tab
// never stops on it.
TEST_F(StatusLineTest, IsReadableByScreenReadersAndTakesNoTabStop) {
    openDialog(50ms);
    ASSERT_TRUE(waitForStatus("No cameras found"));
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(&window().status());
    ASSERT_NE(readable, nullptr);
    EXPECT_EQ(readable->text(QAccessible::Name), "Status");
    EXPECT_EQ(readable->text(QAccessible::Description), "No cameras found");
    // NoFocus keeps the label out of the Tab order.
    EXPECT_EQ(window().status().focusPolicy(), Qt::NoFocus);
}

TEST_F(StatusLineTest, NamesTheSelectedCamerasProblemAndMarksEveryRowThatHasOne) {
    openDialog(50ms);
    ASSERT_TRUE(waitForRescanEnabled());
    const QSize windowSize = dialog->size();
    // Each camera's own MAC, unless the fixture's (LX-0002's) is meant.
    announce(linuxCamera("LX-0002"));                           // 10.0.0.5
    announce(vxworksCamera("vx-0001"));                         // 192.168.1.20: fine
    announce(linuxCameraAt("OFF-1", 0x31, {172, 16, 0, 9}));    // no network of ours
    announce(linuxCameraAt("TWIN", 0x77, {10, 0, 0, 5}));       // as LX-0002
    announce(linuxCameraAt("FAR-TWIN", 0x78, {172, 16, 0, 9})); // as OFF-1, and off too
    ASSERT_TRUE(waitForRows(5));

    struct Expected {
        QString serial;
        QString problem;
    };
    // Each selection shows the count, then "; " and the problem when there is one. For example: "5
    // cameras found; TWIN has the same IP address as LX-0002". OFF-1's two problems are joined in
    // one sentence. The tooltip holds the same problem, and the icon shows exactly when the
    // problem is not empty.
    for (const Expected& camera :
         {Expected{"vx-0001", ""}, Expected{"LX-0002", "LX-0002 has the same IP address as TWIN"},
          Expected{"TWIN", "TWIN has the same IP address as LX-0002"},
          Expected{"OFF-1", "OFF-1 is not on a network of this computer and has the same IP "
                            "address as FAR-TWIN"}}) {
        select(camera.serial);
        const QString expected =
            camera.problem.isEmpty() ? "5 cameras found" : "5 cameras found; " + camera.problem;
        EXPECT_EQ(status(), expected.toStdString());
        EXPECT_EQ(ipTooltip(camera.serial), camera.problem);
        EXPECT_EQ(ipWarned(camera.serial), !camera.problem.isEmpty())
            << camera.serial.toStdString();
    }
    EXPECT_EQ(dialog->size(), windowSize) << "the window stays the size it was";
    EXPECT_EQ(
        window().model().index(window().rowOf("OFF-1"), COLUMN_SERIAL).data(Qt::DecorationRole),
        QVariant())
        << "only the IP Address cell is marked";
}

TEST_F(StatusLineTest, FollowsTheSelectedCameraAsOthersArriveAndTheSelectionGoes) {
    openDialog(50ms);
    ASSERT_TRUE(waitForRescanEnabled());
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));
    select("LX-0002");
    EXPECT_EQ(status(), "1 camera found");

    announce(linuxCameraAt("TWIN", 0x77, {10, 0, 0, 5}));
    EXPECT_TRUE(waitForStatus("2 cameras found; LX-0002 has the same IP address as TWIN"))
        << status();

    const QRect row = window().list().visualRect(window().model().index(0, 0));
    // A Ctrl+click on the first row clears the selection, so the status falls back to the plain
    // count.
    QTest::mouseClick(window().list().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      row.center());
    EXPECT_EQ(status(), "2 cameras found");
}

// Adapters come and go: each scan judges its cameras by the networks there
// are when it starts.
TEST_F(StatusLineTest, EachScanReadsTheNetworksOfThisComputerAgain) {
    link.networks = {{{10, 0, 0, 1}, {255, 255, 255, 0}}};
    openDialog(50ms);
    announce(vxworksCamera("vx-0001"));
    ASSERT_TRUE(waitForRows(1));
    ASSERT_TRUE(waitForRescanEnabled());
    select("vx-0001");
    EXPECT_EQ(status(), "1 camera found; vx-0001 is not on a network of this computer");

    link.networks = {{{192, 168, 0, 1}, {255, 255, 0, 0}}};
    window().press("rescan");
    announce(vxworksCamera("vx-0001"));
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(2));
    EXPECT_EQ(ipTooltip("vx-0001"), "");
    EXPECT_EQ(ipTooltip("LX-0002"), "LX-0002 is not on a network of this computer");
}

} // namespace
} // namespace netlark::testing
