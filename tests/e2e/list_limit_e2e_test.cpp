#include "cameras/camera_table.h"
#include "end_to_end_fixture.h"
#include "tests/transport/udp_test_socket.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTest>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

/// More distinct cameras than the list holds.
constexpr int BURST = 70000;

class ListLimitTest : public EndToEndTest {
protected:
    int rowCount() const { return window().model().rowCount(); }
    QString status() const { return dialog->findChild<QLabel*>("status")->text(); }

    /// Sends bursts of the same cameras until the list is full: a datagram
    /// the socket had no room for is sent again with the next burst. The
    /// window goes on listing while the emulator sends.
    bool fillTheList() {
        for (int burst = 0; burst < 5 && rowCount() < CameraTable::ROW_LIMIT; ++burst) {
            CamsimProcess camsim({"--burst", std::to_string(BURST), "--rate", "40000"});
            if (!QTest::qWaitFor([&] { return camsim.nextLine(5ms).has_value(); }, 60000)) {
                ADD_FAILURE() << "the burst did not end: " << camsim.errorOutput();
                return false;
            }
            // What is left in the socket and the ring is listed by then.
            QTest::qWait(1000);
        }
        return rowCount() == CameraTable::ROW_LIMIT;
    }
};

// A host that announces endless cameras fills the list, and no more: the
// window says so on its status line, with no box to dismiss, until the next
// scan starts the list afresh.
TEST_F(ListLimitTest, StopsAt65536RowsAndSaysSoUntilTheNextScan) {
    ASSERT_NO_FATAL_FAILURE(openWindow(100ms));
    EXPECT_FALSE(status().contains("full")) << status().toStdString();

    ASSERT_TRUE(fillTheList()) << rowCount() << " rows";
    EXPECT_EQ(status().toStdString(),
              "65536 cameras found; the list is full: others are listed after a rescan");
    EXPECT_TRUE(shownMessages().empty()) << "no box";

    UdpTestSocket far;
    LinuxAnnouncement late;
    late.serial = decltype(late.serial)::from("AAA-LATE");
    late.webPort = 80;
    const LinuxDatagram datagram = encodeLinuxAnnouncement(late, 1);
    far.sendTo(REPLY_PORT, datagram);
    QTest::qWait(200);
    EXPECT_EQ(window().model().index(0, 0).data().toString(), "CAM000001") << "not listed";
    EXPECT_EQ(rowCount(), CameraTable::ROW_LIMIT);
    EXPECT_TRUE(shownMessages().empty()) << "a camera beyond the limit shows no box either";

    ASSERT_TRUE(waitForRescanEnabled());
    window().press("rescan");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(status().toStdString(), "Scanning...");
    far.sendTo(REPLY_PORT, datagram);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowCount() == 1; }, 5000));
}

} // namespace
} // namespace netlark::testing
