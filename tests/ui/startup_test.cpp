/*
 * Tests how the window starts. Building it opens, sends and receives nothing. start() sends one
 * discovery, begins receiving and holds Rescan back behind the guard. A camera that answers during
 * that first send is still listed, and only three of the nine columns are visible. Each failing
 * startup step shows its own message and stops the steps after it, with no guard and no receiving.
 * The failure cases run in a parameterized suite named by their name field.
 */
#include "camera_setup_fixture.h"
#include "cameras/messages.h"

#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace netlark::testing {
namespace {

using StartupTest = CameraSetupTest;

// A step that fails is reported where it can be handled: over the window
// that shows, not from its constructor.
TEST_F(StartupTest, BuildingTheWindowOpensAndSendsNothing) {
    dialog = std::make_unique<CCameraSetupDlg>(link);
    // The 50 ms wait lets queued events run, so anything the constructor had set going would show
    // up in the checks.
    QTest::qWait(50);
    EXPECT_FALSE(link.opened());
    EXPECT_TRUE(link.sent().empty());
    EXPECT_FALSE(link.receiving());
}

TEST_F(StartupTest, StartSendsTheFirstScanAndHoldsRescanBack) {
    openDialog();

    ASSERT_EQ(link.sent().size(), 1u);
    EXPECT_TRUE(link.sent()[0].isDiscovery());
    EXPECT_TRUE(link.receiving());
    // Exactly one read: the first scan reads the networks when it starts.
    EXPECT_EQ(link.networkReads(), 1) << "the scan judges its cameras by the networks of now";
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(window().button("rescan").isEnabled()) << "the guard holds Rescan back";
    EXPECT_FALSE(window().button("change").isEnabled()) << "no camera is selected yet";
    EXPECT_EQ(dialog->windowTitle(), "New_Netlark(V2.04)");
}

// A camera may answer before the first request's send has even returned: the
// link must be open by then, and what it took in handed over once receiving
// starts, or that camera is never listed.
TEST_F(StartupTest, ListsACameraThatAnswersBeforeTheFirstSendReturns) {
    // Runs inside the link's send. On the first attempt it announces a camera before that send has
    // returned.
    link.whileSending = [this] {
        if (link.sendAttempts() == 1) {
            announce(linuxCamera("EARLY"));
        }
    };
    openDialog();
    ASSERT_TRUE(waitForRows(1));
    EXPECT_EQ(window().rowTexts(0).first(), "EARLY");
}

TEST_F(StartupTest, ShowsOnlyTheThreeVisibleColumns) {
    openDialog();
    ASSERT_EQ(window().model().columnCount(), 9);
    for (int column = 0; column < window().model().columnCount(); ++column) {
        // Columns 0 to 2 are shown and columns 3 to 8 are hidden.
        EXPECT_EQ(window().list().isColumnHidden(column), column >= 3) << "column " << column;
    }
}

struct StartupFailure {
    const char* name;
    bool failOpen;
    bool failBroadcast;
    bool failFirstSend;
    std::string_view message;
};

class StartupFailureTest : public CameraSetupTest,
                           public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(StartupFailureTest, ShowsItsMessageAndNeverReceives) {
    const StartupFailure& failure = GetParam();
    link.failOpen = failure.failOpen;
    link.failBroadcast = failure.failBroadcast;
    if (failure.failFirstSend) {
        // Only send attempt number 1 fails.
        link.failingSends = {1};
    }

    openDialog();

    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].toStdString(), failure.message);
    // A failed send counts as an attempt but not as sent. So FirstSendFails has one attempt and an
    // empty sent list, while the two earlier failures have none of either.
    EXPECT_TRUE(link.sent().empty());
    EXPECT_EQ(link.sendAttempts(), failure.failFirstSend ? 1 : 0)
        << "after a failed step the next one is not tried";
    EXPECT_TRUE(window().button("rescan").isEnabled()) << "no scan went out, so there is no guard";
    EXPECT_FALSE(link.receiving()) << "no answer can be owed to a scan that did not go out";
}

INSTANTIATE_TEST_SUITE_P(Steps, StartupFailureTest,
                         ::testing::Values(StartupFailure{"SocketRefused", true, false, false,
                                                          messages::CANNOT_OPEN_SEND_SOCKET},
                                           StartupFailure{"BroadcastRefused", false, true, false,
                                                          messages::SETSOCKOPT_ERROR},
                                           StartupFailure{"FirstSendFails", false, false, true,
                                                          messages::SENDTO_ERROR}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace netlark::testing
