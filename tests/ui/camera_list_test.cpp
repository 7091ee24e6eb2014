/*
 * Drives the camera setup window through the fake link to check how announced cameras are listed.
 * The tests cover the order of the list, the columns shown, the form that a click fills, and a
 * selection that holds while cameras arrive. They also check that repeated announcements are
 * merged and that listing goes on behind an open message box. Each test opens the dialog in SetUp,
 * announces cameras through the fixture, and waits for rows before it reads the model.
 */
#include "camera_setup_fixture.h"
#include "cameras/camera_text.h"
#include "cameras/messages.h"
#include "ui/ip_address_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace netlark::testing {
namespace {

// The texts linuxCamera("LX-0002") should show, column by column; the address column carries web
// port 81, and the last two are the carried address and port.
const QStringList LINUX_ROW{"LX-0002",  "00:1A:2B:3C:4D:5E", "10.0.0.5:81",
                            "10.0.0.1", "255.255.255.0",     "8.8.4.4",
                            "Linux",    "10.0.0.5",          "554"};
// A VxWorks camera is given no web port, so its address column is the bare address and its
// carried-port column is empty.
const QStringList VXWORKS_ROW{"vx-0001",     "00:0B:0C:0D:0E:0F", "192.168.1.20",
                              "192.168.1.1", "255.255.0.0",       "1.1.1.1",
                              "VxWorks",     "192.168.1.20",      ""};

class CameraListTest : public CameraSetupTest {
protected:
    // Only the guard period is shortened to 50 ms; the repeat pause and round interval keep their
    // defaults.
    void SetUp() override { openDialog(std::chrono::milliseconds(50)); }

    // Null when no modal widget is active or when the active one is not a message box.
    static QMessageBox* openBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }
};

// Announced as vx, LX, B but expected as B-0003, LX-0002, vx-0001: the list follows the serial,
// not the arrival.
TEST_F(CameraListTest, ListsCamerasOfBothFamiliesInSerialOrder) {
    announce(vxworksCamera("vx-0001"));
    announce(linuxCamera("LX-0002"));
    announce(vxworksCamera("B-0003"));
    ASSERT_TRUE(waitForRows(3));

    EXPECT_EQ(window().rowTexts(0)[0], "B-0003");
    EXPECT_EQ(window().rowTexts(1), LINUX_ROW);
    EXPECT_EQ(window().rowTexts(2), VXWORKS_ROW);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CameraListTest, SelectingARowFillsTheFormAndAsksForTheCredentialsAgain) {
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));
    // Credentials typed before the click, which the selection must clear.
    window().adminId().setText("typed");
    window().adminPassword().setText("before");

    window().clickRow(0);

    EXPECT_EQ(window().shown("ipAddress"), "10.0.0.5") << "the web port is dropped";
    EXPECT_EQ(window().shown("gateway"), "10.0.0.1");
    EXPECT_EQ(window().shown("subnetMask"), "255.255.255.0");
    EXPECT_EQ(window().shown("dns"), "8.8.4.4");
    EXPECT_EQ(window().adminId().text(), "");
    EXPECT_EQ(window().adminPassword().text(), "");
    EXPECT_TRUE(window().button("change").isEnabled());
}

TEST_F(CameraListTest, ACameraInsertedAboveTheSelectionLeavesTheSelectionAndTheFormAlone) {
    announce(linuxCamera("M-SELECTED"));
    ASSERT_TRUE(waitForRows(1));
    window().clickRow(0);
    window().adminId().setText("admin");

    // "A-ABOVE" sorts before "M-SELECTED", so the selected camera moves from row 0 to row 1.
    announce(vxworksCamera("A-ABOVE"));
    ASSERT_TRUE(waitForRows(2));

    const QModelIndexList selected = window().list().selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 1);
    EXPECT_EQ(selected[0].data().toString(), "M-SELECTED");
    EXPECT_EQ(window().adminId().text(), "admin") << "an arrival is not a selection";
    EXPECT_EQ(window().shown("ipAddress"), "10.0.0.5");
}

// A camera answers every copy of a request, and is heard once per adapter;
// one that announces other texts under the same serial is another row.
TEST_F(CameraListTest, ACameraThatAnswersTwiceIsListedOnce) {
    announce(linuxCamera("LX-0002"));
    announce(linuxCamera("LX-0002"));
    // Same serial, different address: this announcement gets a row of its own, while the repeat
    // above does not.
    LinuxAnnouncement moved = linuxCamera("LX-0002");
    moved.settings.ip = {10, 0, 0, 6};
    announce(moved);
    // Datagrams are handled in arrival order: once the third is listed, the
    // second has been dealt with.
    ASSERT_TRUE(waitForRows(2));
    EXPECT_EQ(window().rowTexts(0)[COLUMN_IP], "10.0.0.5:81");
    EXPECT_EQ(window().rowTexts(1)[COLUMN_IP], "10.0.0.6:81");
    // Exactly two, not at least two, so the repeated announcement added nothing.
    EXPECT_EQ(window().model().rowCount(), 2);
}

// The real box: it does not hold the window, which goes on listing cameras
// behind it.
TEST_F(CameraListTest, CamerasAreListedWhileAMessageIsOpen) {
    const ScopedMessageHook realBoxes({});
    // The send attempt after those made so far fails, so the rescan's request raises the
    // SENDTO_ERROR message.
    link.failingSends = {link.sendAttempts() + 1};
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000));
    window().press("rescan");
    ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() != nullptr; }, 10000));
    EXPECT_EQ(openBox()->text().toStdString(), messages::SENDTO_ERROR);

    announce(linuxCamera("LX-0002"));
    // The modal box is still open while this row arrives.
    EXPECT_TRUE(waitForRows(1)) << "the list must not wait for the message";
    ASSERT_NE(openBox(), nullptr);
    QTest::keyClick(openBox(), Qt::Key_Escape);
    // Closing the box with Escape leaves the row listed.
    EXPECT_EQ(window().model().rowCount(), 1);
}

} // namespace
} // namespace netlark::testing
