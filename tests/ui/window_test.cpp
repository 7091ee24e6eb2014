/*
 * Tests the window once it is active: Tab order, field labels and accessible names, and Enter and
 * Escape closing it. It also checks that the context menu reaches the About box by right-click and
 * by Shift+F10. Two tests check that closing ends exec() promptly: one while announcements stream
 * in from another thread, one while a real message box is open. Watchdogs bound each nested event
 * loop, so a hang fails the test instead of blocking it.
 */
#include "camera_setup_fixture.h"
#include "run_when.h"
#include "ui/ip_address_field.h"
#include "watchdog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <atomic>
#include <optional>
#include <thread>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

class WindowTest : public CameraSetupTest {
protected:
    void SetUp() override {
        openDialog(50ms);
        dialog->activateWindow();
        // Focus and key clicks go to the active window, so the tests must not start before the
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
};

TEST_F(WindowTest, TabVisitsTheControlsInWindowOrderWithDnsLast) {
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));
    window().clickRow(0); // enables Change
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000));

    window().list().setFocus(Qt::TabFocusReason);
    QStringList visited{focusedControl()};
    // Ten Tabs pass all ten stops and return to the list, which shows that the order wraps around.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }

    EXPECT_EQ(visited,
              (QStringList{"cameraList", "adminId", "adminPassword", "ipAddress", "gateway",
                           "subnetMask", "rescan", "change", "exit", "dns", "cameraList"}));
}

TEST_F(WindowTest, FieldsAreNamedByTheirLabels) {
    const QMap<QString, QString> labelOf = fieldLabels(*dialog);
    EXPECT_EQ(labelOf, (QMap<QString, QString>{{"adminId", "Admin's ID :"},
                                               {"adminPassword", "Admin's Password :"},
                                               {"ipAddress", "IP Address :"},
                                               {"gateway", "Gateway Address :"},
                                               {"subnetMask", "Subnet Mask Address :"},
                                               {"dns", "DNS Server Address :"}}));
    EXPECT_EQ(window().adminPassword().echoMode(), QLineEdit::Password);
    // Each octet edit of an address field is named by the field's label plus its octet number,
    // starting at 1.
    EXPECT_EQ(window().addressField("dns").findChildren<QLineEdit*>().at(0)->accessibleName(),
              "DNS Server Address octet 1");
}

struct ClosingKey {
    const char* name;
    Qt::Key key;
    QDialog::DialogCode result;
};

class ClosingKeyTest : public WindowTest, public ::testing::WithParamInterface<ClosingKey> {};

TEST_P(ClosingKeyTest, ClosesTheWindowFromThePasswordField) {
    const Watchdog watchdog(30s, "closing the window with a key");
    // exec() blocks in its own event loop, so the typing is queued with a zero timer and runs
    // inside that loop.
    QTimer::singleShot(0, dialog.get(), [&] {
        window().adminPassword().setFocus();
        QTest::keyClicks(&window().adminPassword(), "secret");
        QTest::keyClick(&window().adminPassword(), GetParam().key);
    });
    EXPECT_EQ(dialog->exec(), GetParam().result);
    // The one request sent is the startup discovery.
    EXPECT_EQ(link.sent().size(), 1u) << "closing sends nothing";
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosingKeyTest,
                         ::testing::Values(ClosingKey{"Enter", Qt::Key_Return, QDialog::Accepted},
                                           ClosingKey{"Escape", Qt::Key_Escape, QDialog::Rejected}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Menu key is turned into a context menu request by the platform plugin,
// which the offscreen platform does not do; Shift+F10 is the window's own.
enum class MenuRequest { RightClick, ShiftF10 };

std::string name(MenuRequest request) {
    switch (request) {
    case MenuRequest::RightClick:
        return "RightClick";
    case MenuRequest::ShiftF10:
        return "ShiftF10";
    }
    // Reached only for a value outside the enum's two cases.
    return {};
}

class WindowMenuTest : public WindowTest, public ::testing::WithParamInterface<MenuRequest> {
protected:
    void requestMenu() {
        window().list().setFocus(); // a control with no menu of its own
        switch (GetParam()) {
        case MenuRequest::RightClick:
            window().openContextMenu();
            break;
        case MenuRequest::ShiftF10:
            QTest::keyClick(dialog->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
            break;
        }
    }
};

TEST_P(WindowMenuTest, OpensTheAboutBoxWhichClosesWithOk) {
    CameraSetupWindow::AboutVisit about;
    CameraSetupWindow::answerAboutBox(about);

    const Watchdog watchdog(30s, "the context menu and the About box");
    requestMenu();
    // First wait until the About box has been recorded, then until no modal widget is left. This
    // way the menu and the box have both closed before the checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !about.title.isEmpty(); }, 10000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 10000));

    // mid(4) drops the first four entries and leaves the last three: Keep Scanning, the separator
    // and About.
    EXPECT_EQ(about.menu.entries.mid(4), (QStringList{"&Keep Scanning", "-", "&About Netlark..."}))
        << "About comes last, after a separator";
    EXPECT_EQ(about.title, "About Netlark");
    EXPECT_TRUE(about.texts.contains("Netlark Version 2.04"));
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowMenuTest,
                         ::testing::Values(MenuRequest::RightClick, MenuRequest::ShiftF10),
                         [](const auto& info) { return name(info.param); });

/// Announcements of ever new cameras arrive from another thread, as fast as
/// it can make them, until destroyed.
class AnnouncementStream {
public:
    explicit AnnouncementStream(FakeCameraLink& link)
        : m_thread([this, &link] {
              // Each pass builds a new announcement. Serials run from STREAM0 to STREAM999999 and
              // then start over.
              for (unsigned number = 0; !m_stop; ++number) {
                  const std::string serial = "STREAM" + std::to_string(number % 1000000);
                  LinuxAnnouncement camera = linuxCamera(serial);
                  link.receive(encodeLinuxAnnouncement(camera, 0x5EED), camera.settings.ip,
                               CAMERA_ADAPTER);
              }
          }) {}
    ~AnnouncementStream() {
        // The flag is atomic because the stream's thread reads it on every pass. Joining waits
        // until the loop has seen it, so no receive runs once the stream is gone.
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(WindowTest, ClosingWhileAnnouncementsStreamInEndsTheRunPromptly) {
    const AnnouncementStream stream(link);
    // Exit is pressed only after more than 100 rows have arrived, so closing competes with a
    // steady stream.
    runWhen([&] { return window().model().rowCount() > 100; }, [&] { window().press("exit"); });

    const Watchdog watchdog(30s, "exec() while announcements stream in");
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
}

TEST_F(WindowTest, ClosingWhileAMessageForADatagramIsOpenEndsTheRunPromptly) {
    const ScopedMessageHook realBoxes({}); // the real box, with its own event loop
    std::optional<AnnouncementStream> stream;
    QString caption;
    runWhen([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [&] {
                // Runs once a QMessageBox is the active modal widget. Its caption is kept for a
                // check after exec() returns.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                caption = box->windowTitle();
                EXPECT_EQ(box->icon(), QMessageBox::Warning);
                EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
                EXPECT_EQ(box->text(), "recvfrom error = 12,0");
                // Cameras keep answering while the box waits for the user.
                stream.emplace(link);
                // The window is closed 200 ms later, while both the box and the stream are alive.
                // This must end the box's loop and exec() alike.
                QTimer::singleShot(200, dialog.get(), [&] { dialog->close(); });
            });
    // This receive error is what opens the box.
    link.receiveError(12, 0);

    const Watchdog watchdog(30s, "exec() while a message box is open");
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    // The caption must equal the application name, which the test environment sets to "netlark".
    EXPECT_EQ(caption, QApplication::applicationName());
    // findChild searches the window's children; no box may remain among them within a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<QMessageBox*>() == nullptr; }, 1000))
        << "the box closed with the window";
}

} // namespace
} // namespace netlark::testing
