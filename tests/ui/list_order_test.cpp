/*
 * Announces three cameras whose serial, IP and MAC orders all differ, so each header click
 * produces an order no other sort would give. The tests check that clicking a header sorts by that
 * column and a second click reverses it, while the selected camera and the form stay put. They
 * also check that a rescan lists cameras by serial again, and that the filter hides rows, counts
 * them in the status line and handles its keys without closing the dialog.
 */
#include "camera_setup_fixture.h"
#include "cameras/camera_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

/// Three cameras whose serial order, address order and MAC order all differ.
class ListOrderTest : public CameraSetupTest {
protected:
    void SetUp() override {
        openDialog(50ms);
        // In IP order B and C (.9) come before A (.10); by MAC it is A, C, B; only C's port is not
        // 80, and it shows as ":8080" in the IP cell.
        announce(camera("A-SERIAL", {192, 0, 2, 10}, 0x01, 80));
        announce(camera("B-SERIAL", {192, 0, 2, 9}, 0x03, 80));
        announce(camera("C-SERIAL", {192, 0, 2, 9}, 0x02, 8080));
        ASSERT_TRUE(waitForRows(3));
        // The scan is over: the status line counts without "Scanning...".
        ASSERT_TRUE(QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000));
    }

    static LinuxAnnouncement camera(std::string_view serial, const Ipv4Address& ip,
                                    std::uint8_t macEnd, std::uint16_t webPort) {
        LinuxAnnouncement announcement = linuxCamera(serial);
        announcement.settings.ip = ip;
        announcement.mac[5] = macEnd;
        announcement.webPort = webPort;
        return announcement;
    }

    QStringList column(int column) const {
        QStringList texts;
        for (int row = 0; row < window().model().rowCount(); ++row) {
            texts << window().model().index(row, column).data().toString();
        }
        return texts;
    }

    void clickHeader(int column) const {
        QHeaderView& header = *window().list().header();
        // Clicks the middle of the column's section in the header viewport's coordinates, which
        // sectionViewportPosition gives even when the header is scrolled.
        const int x = header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(x, header.height() / 2));
    }

    QString selectedSerial() const {
        const QModelIndexList rows = window().list().selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : rows.first().data().toString();
    }

    QLineEdit& filter() const { return *dialog->findChild<QLineEdit*>("filter"); }
    QString status() const { return dialog->findChild<QLabel*>("status")->text(); }
};

TEST_F(ListOrderTest, AHeaderSortsByItsColumnAndAgainTheOtherWayKeepingTheSelection) {
    // Row 2 in the initial serial order.
    window().clickRow(2); // C-SERIAL
    clickHeader(COLUMN_IP);
    // Addresses compare as numbers, so .9 comes before .10 even though "10" sorts before "9" as
    // text; the tie between B and C is broken by port, 80 before 8080.
    EXPECT_EQ(column(COLUMN_IP), (QStringList{"192.0.2.9", "192.0.2.9:8080", "192.0.2.10"}))
        << "as numbers, then by port";
    EXPECT_EQ(selectedSerial(), "C-SERIAL");
    EXPECT_EQ(window().shown("ipAddress"), "192.0.2.9") << "the form still shows it";

    clickHeader(COLUMN_IP);
    EXPECT_EQ(column(COLUMN_IP), (QStringList{"192.0.2.10", "192.0.2.9:8080", "192.0.2.9"}));
    EXPECT_EQ(selectedSerial(), "C-SERIAL");

    clickHeader(COLUMN_MAC);
    // The MAC's last bytes are 0x01, 0x02 and 0x03 for A, C and B.
    EXPECT_EQ(column(COLUMN_SERIAL), (QStringList{"A-SERIAL", "C-SERIAL", "B-SERIAL"}))
        << "by the MAC's bytes";

    window().press("rescan");
    announce(camera("B-SERIAL", {192, 0, 2, 9}, 0x03, 80));
    announce(camera("A-SERIAL", {192, 0, 2, 10}, 0x01, 80));
    ASSERT_TRUE(waitForRows(2));
    // Only two cameras answer the rescan, and they come back in serial order even though the list
    // was last sorted by MAC.
    EXPECT_EQ(column(COLUMN_SERIAL), (QStringList{"A-SERIAL", "B-SERIAL"}))
        << "a rescan lists in serial order again";
}

TEST_F(ListOrderTest, TheFilterShowsMatchingRowsAndItsKeysNeverCloseTheWindow) {
    QTest::keySequence(dialog.get(), QKeySequence::Find);
    ASSERT_TRUE(filter().hasFocus()) << "Ctrl+F";
    QTest::keyClicks(&filter(), "2.9");
    EXPECT_EQ(column(COLUMN_SERIAL), (QStringList{"B-SERIAL", "C-SERIAL"}));
    EXPECT_EQ(status(), "2 of 3 cameras shown");

    QTest::keyClick(&filter(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Return in the filter never closes the window";
    EXPECT_TRUE(window().list().hasFocus());
    // Return moves the focus to the list and selects the top row shown, which is B, leaving the
    // filter text in place.
    EXPECT_EQ(selectedSerial(), "B-SERIAL") << "the first row shown";
    EXPECT_EQ(filter().text(), "2.9") << "the filter stays";

    filter().setFocus();
    // The first Escape empties a filled field; a second Escape, in the now empty field, sends the
    // focus to the list, and neither one closes the dialog.
    QTest::keyClick(&filter(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(filter().text(), "") << "Escape empties the field";
    EXPECT_EQ(window().model().rowCount(), 3);
    EXPECT_EQ(status().left(16), "3 cameras found;") << status().toStdString();
    QTest::keyClick(&filter(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(window().list().hasFocus()) << "Escape in an empty field goes to the list";
}

TEST_F(ListOrderTest, TheFilterIgnoresCaseAndOutlivesARescan) {
    // The match ignores case, so "c-ser" finds "C-SERIAL"; the filter text stays through the
    // rescan, leaving one of the two new rows shown.
    filter().setText("c-ser");
    EXPECT_EQ(column(COLUMN_SERIAL), (QStringList{"C-SERIAL"}));
    window().press("rescan");
    announce(camera("C-SERIAL", {192, 0, 2, 9}, 0x02, 8080));
    announce(camera("A-SERIAL", {192, 0, 2, 10}, 0x01, 80));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().endsWith("1 of 2 cameras shown"); }, 10000))
        << status().toStdString();
    EXPECT_EQ(column(COLUMN_SERIAL), (QStringList{"C-SERIAL"}));
}

} // namespace
} // namespace netlark::testing
