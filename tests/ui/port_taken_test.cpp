/*
 * Checks the window when another program already holds the reply port, so binding it fails with
 * EADDRINUSE. One message names the bind error, and the first discovery still goes out. Rescan,
 * the credential fields and the About box keep working. Each test starts the window with a 50 ms
 * guard, so Rescan comes back within its waits.
 */
#include "camera_setup_fixture.h"
#include "watchdog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

// Another program holds the reply port before the window starts: the window
// says so once and is otherwise fully usable, but lists nothing.
class PortTakenTest : public CameraSetupTest {
protected:
    void SetUp() override {
        // This must be set before openDialog, because the bind happens as the window starts.
        link.bindError = EADDRINUSE;
        openDialog(50ms);
    }
};

TEST_F(PortTakenTest, SaysSoOnce) {
    ASSERT_TRUE(messages.waitForCount(1));
    // The expected text is built from EADDRINUSE itself, so it holds whatever number the platform
    // uses.
    EXPECT_EQ(messages.texts()[0].toStdString(), "bind : " + std::to_string(EADDRINUSE));
    EXPECT_EQ(link.discoveryCount(), 1u) << "the first scan still goes out";
    // Waiting 100 ms, two guard periods, gives a second report time to show up if one were made.
    QTest::qWait(100);
    EXPECT_EQ(messages.texts().size(), 1u);
}

TEST_F(PortTakenTest, RescanAndTheFormStillWork) {
    ASSERT_TRUE(messages.waitForCount(1));
    // Rescan is only enabled again once the first scan's 50 ms guard has run out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000));
    window().press("rescan");
    EXPECT_EQ(link.discoveryCount(), 2u);
    EXPECT_FALSE(window().button("rescan").isEnabled()) << "the guard holds Rescan back again";
    QTest::qWait(100);
    EXPECT_EQ(messages.texts().size(), 1u) << "a rescan does not report the port again";

    window().typeCredentials("admin", "secret");
    EXPECT_EQ(window().adminId().text(), "admin");
    EXPECT_EQ(window().adminPassword().text(), "secret");
}

TEST_F(PortTakenTest, AboutBoxStillOpens) {
    CameraSetupWindow::AboutVisit about;
    CameraSetupWindow::answerAboutBox(about);

    // The watchdog bounds the menu and the About box's own loop, so a hang fails the test instead
    // of blocking it.
    const Watchdog watchdog(30s, "the context menu and the About box");
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 dialog->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(dialog.get(), &rightClick);
    EXPECT_EQ(about.title, "About Netlark");
}

} // namespace
} // namespace netlark::testing
