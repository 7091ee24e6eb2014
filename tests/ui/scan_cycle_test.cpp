/*
 * Tests the scan cycle. Rescan empties the list and the form, sends a new discovery and is held
 * back again by the guard. A failed rescan send leaves Rescan enabled. A Linux camera's success
 * reply starts a rescan only when it answers a change sent in the current scan, and only after its
 * message is dismissed. A VxWorks success reply only shows the message. sendChangeToRow drives the
 * form as a user would and asserts that exactly one change request went out.
 */
#include "camera_setup_fixture.h"
#include "cameras/messages.h"
#include "ui/ip_address_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace netlark::testing {
namespace {

constexpr std::chrono::milliseconds SHORT_GUARD{100};
constexpr std::uint32_t CAMERA_KEY = 0x2468ACE0;

class ScanCycleTest : public CameraSetupTest {
protected:
    // A 100 ms guard lets Rescan become enabled well within the 10 s waits. NO_REPEAT_PAUSE lets
    // every repeated reply show its message.
    void SetUp() override { openDialog(SHORT_GUARD, NO_REPEAT_PAUSE); }

    /// Sends the row's camera its own addresses back, as a user would.
    void sendChangeToRow(int row) {
        window().clickRow(row);
        window().typeCredentials("admin", "secret");
        // The count is taken before pressing, so exactly one new change is asserted even when
        // earlier changes exist.
        const std::size_t sent = link.changes().size();
        window().press("change");
        ASSERT_EQ(link.changes().size(), sent + 1) << "the change request";
    }

    bool waitForRescanEnabled() {
        return QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000);
    }
};

TEST_F(ScanCycleTest, RescanClearsTheListAndTheFormAndScansAgainBehindTheGuard) {
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));
    window().clickRow(0);
    window().adminId().setText("admin");
    window().adminPassword().setText("secret");
    ASSERT_TRUE(waitForRescanEnabled());

    window().press("rescan");

    EXPECT_EQ(window().model().rowCount(), 0);
    EXPECT_EQ(window().adminId().text(), "");
    EXPECT_EQ(window().adminPassword().text(), "");
    for (const char* field : {"ipAddress", "gateway", "subnetMask", "dns"}) {
        EXPECT_EQ(window().shown(field), "...") << field;
    }
    // The first entry is the startup discovery and the second is the rescan's.
    ASSERT_EQ(link.sent().size(), 2u);
    EXPECT_TRUE(link.sent()[1].isDiscovery());
    EXPECT_FALSE(window().button("rescan").isEnabled());
    EXPECT_TRUE(waitForRescanEnabled());
}

TEST_F(ScanCycleTest, AnAnnouncementAfterTheGuardIsStillListed) {
    ASSERT_TRUE(waitForRescanEnabled());
    announce(vxworksCamera("vx-0001"));
    EXPECT_TRUE(waitForRows(1));
}

TEST_F(ScanCycleTest, AFailedRescanLeavesRescanEnabled) {
    ASSERT_TRUE(waitForRescanEnabled());
    // Only the next send attempt fails, and that is the rescan's discovery.
    link.failingSends = {link.sendAttempts() + 1};

    window().press("rescan");

    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].toStdString(), messages::SENDTO_ERROR);
    EXPECT_TRUE(window().button("rescan").isEnabled()) << "Rescan can be pressed again at once";
}

TEST_F(ScanCycleTest, ALinuxCamerasAcceptanceRescansOnceTheMessageIsDismissed) {
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));
    sendChangeToRow(0);
    // These start at values the callback must overwrite, so a whileOpen that never ran fails the
    // checks below.
    std::size_t sentWhileOpen = 0;
    int rowsWhileOpen = -1;
    messages.whileOpen = [&](const QString&) {
        sentWhileOpen = link.sent().size();
        rowsWhileOpen = window().model().rowCount();
    };

    receive(encodeLinuxResult(OP_SET_DONE, CAMERA_KEY));

    ASSERT_TRUE(messages.waitForCount(1));
    EXPECT_EQ(messages.texts()[0].toStdString(), messages::CHANGE_SUCCEEDED);
    // The two sends are the startup discovery and the change; the rescan only goes out after
    // whileOpen returns.
    EXPECT_EQ(sentWhileOpen, 2u) << "nothing is sent before the message is dismissed";
    EXPECT_EQ(rowsWhileOpen, 1);
    EXPECT_EQ(link.discoveryCount(), 2u) << "the rescan";
    EXPECT_EQ(window().model().rowCount(), 0);
}

// A success reply is easy to forge. Only one answering a change this scan
// sent starts a rescan, once per change; every one still gets its message
// (the repeat pause is off here, so none is held back).
TEST_F(ScanCycleTest, OnlyALinuxSuccessAnsweringAChangeOfThisScanRescans) {
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));

    // No change has been sent in this scan yet, so this reply shows its message but starts no
    // rescan.
    receive(encodeLinuxResult(OP_SET_DONE, CAMERA_KEY));
    ASSERT_TRUE(messages.waitForCount(1));
    EXPECT_EQ(link.discoveryCount(), 1u) << "no change was sent: no rescan";
    EXPECT_EQ(window().model().rowCount(), 1);

    sendChangeToRow(0);
    // Two success replies to one change: both show a message, but only the first rescans, so
    // discoveryCount stays at 2.
    receive(encodeLinuxResult(OP_SET_DONE, CAMERA_KEY));
    receive(encodeLinuxResult(OP_SET_DONE, CAMERA_KEY));
    ASSERT_TRUE(messages.waitForCount(3));
    EXPECT_EQ(link.discoveryCount(), 2u) << "one change, one rescan";

    // Two changes, then a rescan: a new scan owes nothing to the changes
    // sent before it.
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));
    sendChangeToRow(0);
    sendChangeToRow(0);
    // The first reply answers a change of this third scan and rescans, giving 3. The second
    // belongs to a scan now over, so the count stays at 3.
    receive(encodeLinuxResult(OP_SET_DONE, CAMERA_KEY));
    ASSERT_TRUE(messages.waitForCount(4));
    EXPECT_EQ(link.discoveryCount(), 3u);
    receive(encodeLinuxResult(OP_SET_DONE, CAMERA_KEY));
    ASSERT_TRUE(messages.waitForCount(5));
    EXPECT_EQ(link.discoveryCount(), 3u);
    // Three changes in all: one in the second scan and two in the third.
    EXPECT_EQ(link.changes().size(), 3u);
    for (const QString& text : messages.texts()) {
        EXPECT_EQ(text.toStdString(), messages::CHANGE_SUCCEEDED);
    }
}

TEST_F(ScanCycleTest, AVxWorksCamerasAcceptanceOnlyShowsTheMessage) {
    announce(vxworksCamera("vx-0001"));
    ASSERT_TRUE(waitForRows(1));

    // The reply comes from the listed VxWorks camera's IP address.
    receive(encodeVxWorksResult(OP_SET_DONE), vxworksCamera("").settings.ip);

    ASSERT_TRUE(messages.waitForCount(1));
    EXPECT_EQ(messages.texts()[0].toStdString(), messages::CHANGE_SUCCEEDED);
    // Only the startup discovery was ever sent, so no rescan followed.
    EXPECT_EQ(link.sent().size(), 1u);
    EXPECT_EQ(window().model().rowCount(), 1);
}

} // namespace
} // namespace netlark::testing
