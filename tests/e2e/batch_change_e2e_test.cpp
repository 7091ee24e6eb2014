#include "end_to_end_fixture.h"
#include "run_when.h"
#include "ui/batch_change_dlg.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Seven cameras of both families on 10.6.0.0/24: one accepts a change but
/// goes on announcing its old addresses, and one after it has a password of
/// its own.
std::vector<std::string> site() {
    const std::string net = ",mask=255.255.255.0,gateway=10.6.0.1,dns=10.6.0.1";
    return {"--camera",
            "family=linux,serial=SITE-1,mac=00:1A:06:00:00:01,ip=10.6.0.21" + net,
            "--camera",
            "family=vxworks,serial=SITE-2,mac=00:1A:06:00:00:02,ip=10.6.0.22" + net,
            "--camera",
            "family=linux,serial=SITE-3,mac=00:1A:06:00:00:03,ip=10.6.0.23" + net,
            "--camera",
            "family=vxworks,serial=SITE-4,mac=00:1A:06:00:00:04,ip=10.6.0.24" + net,
            "--camera",
            "family=vxworks,serial=SITE-5,mac=00:1A:06:00:00:05,ip=10.6.0.25,keep-address=yes" +
                net,
            "--camera",
            "family=linux,serial=SITE-6,mac=00:1A:06:00:00:06,ip=10.6.0.26,password=other" + net,
            "--camera",
            "family=linux,serial=SITE-7,mac=00:1A:06:00:00:07,ip=10.6.0.27" + net};
}

/// What the Batch Change dialog showed once its batch had ended.
struct BatchSeen {
    QStringList newAddresses;
    QStringList results;
    QString summary;
};

class BatchChangeE2eTest : public EndToEndTest {
protected:
    /// Opens Batch Change from the window's menu and, as a user would, gives
    /// the cameras addresses from 10.6.0.100 with the ID and password
    /// admin, applies, reads the outcome and closes the dialog.
    BatchSeen applyFromTheMenu() {
        BatchSeen seen;
        CameraSetupWindow::answerBatchChange(
            {10, 6, 0, 100}, "admin", "admin", [&seen](BatchChangeDlg& batch) {
                BatchChangeDlg* dialog = &batch;
                runWhen(
                    [dialog] { return !dialog->findChild<QLabel*>("summary")->text().isEmpty(); },
                    [dialog, &seen] {
                        const QAbstractItemModel& table =
                            *dialog->findChild<QTableView*>("cameraTable")->model();
                        for (int row = 0; row < table.rowCount(); ++row) {
                            seen.newAddresses << table.index(row, 3).data().toString();
                            seen.results << table.index(row, 4).data().toString();
                        }
                        seen.summary = dialog->findChild<QLabel*>("summary")->text();
                        QTest::mouseClick(dialog->findChild<QPushButton*>("close"), Qt::LeftButton);
                    });
            });
        CameraSetupWindow::MenuVisit menu;
        CameraSetupWindow::answerMenu(menu, QStringLiteral("&Batch Change..."));
        window().openContextMenu();
        return seen;
    }

    /// The emulator's log lines until it falls quiet.
    std::vector<std::string> logged() {
        std::vector<std::string> lines;
        while (const auto line = camsim->nextLine(500ms)) {
            lines.push_back(*line);
        }
        return lines;
    }
};

// The cameras are sent one ID and password. Once one refuses it, the rest
// that would get it are not sent, as a camera may lock its account.
TEST_F(BatchChangeE2eTest, ReaddressesASiteOneCameraAtATimeAndConfirmsIt) {
    ASSERT_NO_FATAL_FAILURE(startCamsim(site()));
    ASSERT_NO_FATAL_FAILURE(openWindow(100ms));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().model().rowCount() == 7; }, 20000));
    logged();

    const BatchSeen seen = applyFromTheMenu();

    EXPECT_EQ(seen.newAddresses,
              (QStringList{"10.6.0.100", "10.6.0.101", "10.6.0.102", "10.6.0.103", "10.6.0.104",
                           "10.6.0.105", "10.6.0.106"}));
    EXPECT_EQ(seen.results,
              (QStringList{"confirmed", "confirmed", "confirmed", "confirmed",
                           "changed, not confirmed", "refused: wrong ID or password", "not sent"}));
    EXPECT_EQ(seen.summary, "4 confirmed, 1 refused, 0 no answer, 1 not confirmed, 1 not sent");
    EXPECT_THAT(shownMessages(), IsEmpty()) << "results show no box";

    // One request at a time in list order, each answered before the next
    // went out, then the confirming scan; closing the dialog rescans.
    std::vector<std::string> requests;
    for (const std::string& line : logged()) {
        if (line.find(R"("op":"set_network")") != std::string::npos) {
            requests.push_back(line.substr(line.find(R"("target_mac")"), 32));
        } else if (line.find(R"("op":"discover")") != std::string::npos &&
                   line.find(R"("family":"linux")") != std::string::npos) {
            requests.push_back("discover");
        }
    }
    EXPECT_THAT(
        requests,
        ElementsAre(R"("target_mac":"00:1A:06:00:00:01")", R"("target_mac":"00:1A:06:00:00:02")",
                    R"("target_mac":"00:1A:06:00:00:03")", R"("target_mac":"00:1A:06:00:00:04")",
                    R"("target_mac":"00:1A:06:00:00:05")", R"("target_mac":"00:1A:06:00:00:06")",
                    "discover", "discover"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().model().rowCount() == 7; }, 20000));
}

} // namespace
} // namespace netlark::testing
