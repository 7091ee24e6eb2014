// The list that keeps scanning: rounds update rows in place, quiet and
// offline cameras are marked, and the window grows for large sites.

#include "camera_setup_fixture.h"
#include "cameras/camera_text.h"
#include "cameras/messages.h"
#include "ui/ip_address_field.h"
#include "ui/window_settings.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto ROUND = 300ms;

/// Linux camera CAM-`last` at 10.0.0.`last`, its MAC ending in `last`.
LinuxAnnouncement cameraAt(std::uint8_t last) {
    LinuxAnnouncement camera = linuxCamera("CAM-" + std::to_string(last));
    camera.settings.ip = {10, 0, 0, last};
    camera.mac[5] = last;
    return camera;
}

class LiveListTest : public CameraSetupTest {
protected:
    /// The window, keeping scanning as remembered from an earlier start.
    void openKeepingScanning() {
        WindowSettings().setKeepScanning(true);
        openDialog(50ms, NO_REPEAT_PAUSE, ROUND);
    }

    QString selectedSerial() const {
        const QModelIndexList rows = window().list().selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : rows.first().data().toString();
    }
    /// The cell of the camera with `serial` in `column`, as the list shows it.
    QModelIndex cell(const QString& serial, int column) const {
        return window().model().index(window().rowOf(serial), column);
    }
    QLineEdit& filter() const { return *dialog->findChild<QLineEdit*>("filter"); }
    QString status() const { return window().status().text(); }
    /// The list's own model, under the sorting and filtering one.
    QAbstractItemModel& cameras() const {
        return *qobject_cast<QAbstractProxyModel*>(&window().model())->sourceModel();
    }
    bool waitForRound(std::size_t discoveries) {
        return QTest::qWaitFor([&] { return link.discoveryCount() >= discoveries; }, 10000);
    }
};

// A camera that changes its address moves to its sorted place; the selected
// camera, the sort, the filter and the scroll position all stay, and the
// model updates rows rather than resetting.
TEST_F(LiveListTest, RoundsUpdateRowsInPlaceKeepingSelectionSortFilterAndScroll) {
    openKeepingScanning();
    for (std::uint8_t last = 11; last <= 60; ++last) {
        announce(cameraAt(last));
    }
    ASSERT_TRUE(waitForRows(50));
    window().list().sortByColumn(COLUMN_IP, Qt::DescendingOrder);
    filter().setText("10.0.0");
    QScrollBar& scroll = *window().list().verticalScrollBar();
    scroll.setValue(scroll.maximum());
    window().clickRow(49);
    ASSERT_EQ(selectedSerial(), "CAM-11");
    const int scrolled = scroll.value();
    ASSERT_GT(scrolled, 0);
    QSignalSpy resets(&cameras(), &QAbstractItemModel::modelReset);

    ASSERT_TRUE(waitForRound(2));
    LinuxAnnouncement moved = cameraAt(30);
    moved.settings.ip = {10, 0, 0, 99};
    announce(moved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().rowTexts(0)[0] == "CAM-30"; }, 10000))
        << "the changed camera takes its place in the sort";

    EXPECT_EQ(window().rowTexts(0)[COLUMN_IP], "10.0.0.99:81");
    EXPECT_EQ(window().model().rowCount(), 50);
    EXPECT_EQ(selectedSerial(), "CAM-11");
    EXPECT_EQ(window().shown("ipAddress"), "10.0.0.11") << "another camera's news";
    EXPECT_EQ(window().list().header()->sortIndicatorSection(), COLUMN_IP);
    EXPECT_EQ(window().list().header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(filter().text(), "10.0.0");
    EXPECT_EQ(scroll.value(), scrolled);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(messages.texts().empty()) << "rounds show no box";
}

// The form follows the selected camera's news until the user types in it.
TEST_F(LiveListTest, TheFormFollowsTheSelectedCameraUntilTheUserTypes) {
    openKeepingScanning();
    announce(cameraAt(11));
    ASSERT_TRUE(waitForRows(1));
    window().clickRow(0);

    LinuxAnnouncement news = cameraAt(11);
    news.settings.dns = {9, 9, 9, 9};
    announce(news);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().shown("dns") == "9.9.9.9"; }, 10000));

    window().typeAddress("gateway", "10.0.0.254");
    news.settings.dns = {1, 1, 1, 1};
    announce(news);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window().rowTexts(0)[COLUMN_DNS] == "1.1.1.1"; }, 10000));
    EXPECT_EQ(window().shown("dns"), "9.9.9.9") << "what the user began stays";
    EXPECT_EQ(window().shown("gateway"), "10.0.0.254");
}

// A camera that misses a round turns grey and says since when it was last
// heard; after three it is offline, marked in its IP cell and counted.
TEST_F(LiveListTest, QuietAndOfflineCamerasAreMarkedAndComeBack) {
    bool secondAnswers = false;
    link.whileSending = [&] {
        announce(cameraAt(11)); // keeps its adapter heard in every round
        if (secondAnswers) {
            announce(cameraAt(12));
        }
    };
    openKeepingScanning();
    announce(cameraAt(12));
    ASSERT_TRUE(waitForRows(2));
    const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d$"));

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cell("CAM-12", COLUMN_SERIAL).data(Qt::ForegroundRole).isValid(); }, 10000))
        << "quiet after a missed round";
    const QString quiet = cell("CAM-12", COLUMN_MAC).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(quiet.startsWith("not heard since ") && time.match(quiet).hasMatch())
        << quiet.toStdString();
    EXPECT_FALSE(cell("CAM-11", COLUMN_SERIAL).data(Qt::ForegroundRole).isValid());

    ASSERT_TRUE(QTest::qWaitFor([&] { return status().contains(", 1 offline"); }, 10000))
        << status().toStdString();
    const QModelIndex ip = cell("CAM-12", COLUMN_IP);
    EXPECT_FALSE(ip.data(Qt::DecorationRole).isNull()) << "the offline mark";
    EXPECT_TRUE(ip.data(Qt::ToolTipRole).toString().startsWith("offline since "));
    EXPECT_EQ(ip.data(Qt::AccessibleDescriptionRole).toString(), "offline");
    EXPECT_TRUE(status().contains(QRegularExpression("next scan in \\d s")))
        << status().toStdString();

    secondAnswers = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status().contains("offline"); }, 10000));
    EXPECT_FALSE(cell("CAM-12", COLUMN_SERIAL).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(cell("CAM-12", COLUMN_IP).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(window().model().rowCount(), 2) << "listed all along";
}

// Keep Scanning is an entry of the context menu, remembered across starts.
TEST_F(LiveListTest, KeepScanningIsAMenuEntryRememberedAcrossStarts) {
    openDialog(50ms, NO_REPEAT_PAUSE, ROUND);
    CameraSetupWindow::MenuVisit visit;
    CameraSetupWindow::answerMenu(visit, "&Keep Scanning");
    window().openContextMenu();
    EXPECT_EQ(visit.entries.mid(4, 2), (QStringList{"&Keep Scanning", "-"}));
    ASSERT_TRUE(waitForRound(2)) << "a round goes out";
    EXPECT_TRUE(status().contains("next scan in")) << status().toStdString();

    dialog.reset();
    EXPECT_TRUE(WindowSettings().keepScanning());
    openDialog(50ms, NO_REPEAT_PAUSE, ROUND);
    CameraSetupWindow::MenuVisit again;
    CameraSetupWindow::answerMenu(again, {});
    window().openContextMenu();
    EXPECT_EQ(again.entries.at(4), "&Keep Scanning (checked)");
}

// A filter that hides the selected camera never leaves another in its place.
TEST_F(LiveListTest, AFilterThatHidesTheSelectionClearsItAndTheForm) {
    openDialog(50ms);
    announce(cameraAt(11));
    announce(cameraAt(12));
    ASSERT_TRUE(waitForRows(2));
    window().clickRow(0);
    ASSERT_EQ(window().shown("ipAddress"), "10.0.0.11");

    filter().setText("CAM-12");
    EXPECT_EQ(selectedSerial(), "");
    EXPECT_EQ(window().shown("ipAddress"), "...") << "blank";
    filter().clear();
    EXPECT_EQ(selectedSerial(), "") << "not brought back by itself";

    window().typeCredentials("admin", "admin");
    window().typeAddress("ipAddress", "10.0.0.40");
    window().press("change");
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{QString::fromLatin1(messages::INVALID_CAMERA)});
    EXPECT_TRUE(link.changes().empty());
}

// The window opens at the size its controls need; made larger, the list
// takes all the room, and the size is remembered.
TEST_F(LiveListTest, AResizedWindowGivesTheListTheRoomAndIsRemembered) {
    openDialog();
    const QSize opened = dialog->size();
    const QSize list = window().list().size();
    const QSize field = window().addressField("ipAddress").size();
    const QSize button = window().button("change").size();

    dialog->resize(opened + QSize(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().list().size() != list; }, 10000));
    EXPECT_EQ(window().list().size(), list + QSize(300, 200));
    EXPECT_EQ(window().addressField("ipAddress").size(), field);
    EXPECT_EQ(window().button("change").size(), button);

    dialog->accept();
    dialog.reset();
    openDialog();
    EXPECT_EQ(dialog->size(), opened + QSize(300, 200));
}

} // namespace
} // namespace netlark::testing
