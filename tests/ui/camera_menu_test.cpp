#include "camera_setup_fixture.h"
#include "ui/save_file_name.h"
#include "url_recorder.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <optional>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

constexpr int LINUX_ROW = 0;   // "LX-0002", web port 81
constexpr int VXWORKS_ROW = 1; // "vx-0001"

const QString OPEN_WEB_PAGE = QStringLiteral("&Open Web Page");
const QString COPY = QStringLiteral("&Copy");
const QString EXPORT_LIST = QStringLiteral("&Export List...");

class CameraMenuTest : public CameraSetupTest {
protected:
    void SetUp() override {
        openDialog(50ms);
        announce(linuxCamera("LX-0002"));
        announce(vxworksCamera("vx-0001"));
        ASSERT_TRUE(waitForRows(2));
    }

    /// Opens the context menu, chooses `choice` and returns what it offered.
    QStringList choose(const QString& choice) {
        CameraSetupWindow::MenuVisit visit;
        CameraSetupWindow::answerMenu(visit, choice);
        window().openContextMenu();
        return visit.entries;
    }

    void doubleClickRow(int row) const {
        const QRect cell = window().list().visualRect(window().model().index(row, 0));
        // The first click of a double-click comes as a click of its own.
        QTest::mouseClick(window().list().viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(window().list().viewport(), Qt::LeftButton, {}, cell.center());
    }

    /// Export List, with `fileName` as the user's answer to the save dialog.
    void exportTo(const QString& fileName) {
        const ScopedSaveFileNameHook answer([fileName] { return fileName; });
        choose(EXPORT_LIST);
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    UrlRecorder browser;
};

// About keeps the mnemonic A; each entry has a letter of its own. Batch
// Change needs a camera shown, not one selected.
TEST_F(CameraMenuTest, OffersTheCameraEntriesOnlyForASelectedCamera) {
    EXPECT_EQ(choose({}),
              (QStringList{"&Open Web Page (disabled)", "&Copy (disabled)", "&Export List...",
                           "&Batch Change...", "&Keep Scanning", "-", "&About Netlark..."}));

    window().clickRow(VXWORKS_ROW);
    EXPECT_EQ(choose({}),
              (QStringList{"&Open Web Page", "&Copy", "&Export List...", "&Batch Change...",
                           "&Keep Scanning", "-", "&About Netlark..."}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000));
    window().press("rescan");
    EXPECT_EQ(choose({}).mid(0, 4), (QStringList{"&Open Web Page (disabled)", "&Copy (disabled)",
                                                 "&Export List...", "&Batch Change... (disabled)"}))
        << "a rescan forgets the selected camera and lists none yet";
    EXPECT_TRUE(browser.opened().isEmpty());
}

TEST_F(CameraMenuTest, OpenWebPageAndADoubleClickOpenTheCamerasPageOnItsWebPort) {
    window().clickRow(LINUX_ROW);
    choose(OPEN_WEB_PAGE);
    doubleClickRow(VXWORKS_ROW);

    EXPECT_EQ(browser.opened(), (QStringList{"http://10.0.0.5:81/", "http://192.168.1.20/"}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CameraMenuTest, AWebPageThatCannotBeOpenedIsReported) {
    // A handler without the method it names fails as a missing browser does.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "noSuchMethod");
    doubleClickRow(VXWORKS_ROW);
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{"No web browser could be started for http://192.168.1.20/"});
}

TEST_F(CameraMenuTest, CopyAndCtrlCPutTheSelectedCameraOnTheClipboardTabSeparated) {
    QGuiApplication::clipboard()->clear();
    window().clickRow(LINUX_ROW);
    choose(COPY);
    EXPECT_EQ(clipboard().toStdString(),
              "LX-0002\t00:1A:2B:3C:4D:5E\t10.0.0.5:81\t10.0.0.1\t255.255.255.0\t8.8.4.4\tLinux");

    window().clickRow(VXWORKS_ROW);
    // The list's Ctrl+C is the window's only while the window is active,
    // which it becomes again some time after the menu has closed.
    QWidget& top = *window().list().window();
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    window().list().setFocus();
    QTest::keyClick(&window().list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().toStdString(), "vx-0001\t00:0B:0C:0D:0E:0F\t192.168.1.20\t192.168.1.1\t"
                                         "255.255.0.0\t1.1.1.1\tVxWorks");
}

// The selected camera moves down a row when one arrives above it while the
// menu is open: the entry chosen still acts on the camera selected.
TEST_F(CameraMenuTest, AnEntryActsOnTheSelectedCameraThoughOthersArriveWhileTheMenuIsOpen) {
    window().clickRow(LINUX_ROW);
    CameraSetupWindow::MenuVisit visit;
    visit.whileOpen = [&] {
        announce(vxworksCamera("A-ABOVE"));
        EXPECT_TRUE(waitForRows(3));
    };
    CameraSetupWindow::answerMenu(visit, COPY);
    window().openContextMenu();

    EXPECT_TRUE(clipboard().startsWith("LX-0002\t")) << clipboard().toStdString();
}

TEST_F(CameraMenuTest, CtrlCWithoutASelectedCameraLeavesTheClipboardAlone) {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    window().list().setFocus();
    QTest::keyClick(&window().list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "kept");
}

// The file is what `netlark scan --format csv` prints for the same cameras,
// and takes the place of a file already there.
TEST_F(CameraMenuTest, ExportListSavesTheWholeListAsCsv) {
    const QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("cameras.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(
        "an older list, longer than the new one will be ..................................."
        "...................................................................................");
    old.close();

    exportTo(path);

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(),
              "serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,carried_port\r\n"
              "LX-0002,00:1A:2B:3C:4D:5E,Linux,10.0.0.5,81,10.0.0.1,255.255.255.0,8.8.4.4,"
              "10.0.0.5,554\r\n"
              "vx-0001,00:0B:0C:0D:0E:0F,VxWorks,192.168.1.20,,192.168.1.1,255.255.0.0,1.1.1.1,"
              "192.168.1.20,\r\n");
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{"cameras.csv"})
        << "nothing else left behind";
}

// Any device on the segment can announce a camera: a serial that a
// spreadsheet would evaluate, or with a terminal's control bytes, is text.
TEST_F(CameraMenuTest, ExportListWritesAHostileSerialAsText) {
    LinuxAnnouncement hostile = linuxCamera("=1+2\x1B[2J");
    hostile.mac[5] = 0x77;
    announce(hostile);
    ASSERT_TRUE(waitForRows(3));
    const QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("cameras.csv"));

    exportTo(path);

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("\r\n'=1+2?[2J,00:1A:2B:3C:4D:77,Linux,"));
}

TEST_F(CameraMenuTest, AnExportThatCannotBeWrittenIsReportedWithTheReasonAndLeavesNoFile) {
    const QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("missing/cameras.csv"));

    exportTo(path);

    ASSERT_EQ(messages.texts().size(), 1u);
    const QString message = messages.texts()[0];
    EXPECT_TRUE(message.startsWith("The list could not be saved as " + path + ": "))
        << message.toStdString();
    EXPECT_GT(message.size(), ("The list could not be saved as " + path + ": ").size())
        << "the reason is given";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

TEST_F(CameraMenuTest, ACancelledExportWritesAndSaysNothing) {
    exportTo(QString());
    EXPECT_TRUE(messages.texts().empty());
}

} // namespace
} // namespace netlark::testing
