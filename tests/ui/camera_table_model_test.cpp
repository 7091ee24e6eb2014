#include "cameras/camera_text.h"
#include "session/session.h"
#include "support/fake_camera_link.h"
#include "ui/camera_table_model.h"
#include "ui/session_driver.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace netlark::testing {
namespace {

/// A session whose table the model mirrors, told of each effect by the
/// window's driver.
class MirroredSession {
public:
    MirroredSession() {
        QObject::connect(&driver, &SessionDriver::rowListed, &model, &CameraTableModel::rowListed);
        QObject::connect(&driver, &SessionDriver::listCleared, &model,
                         &CameraTableModel::listCleared);
        QObject::connect(&driver, &SessionDriver::rowsChanged, &model,
                         &CameraTableModel::rowsChanged);
        QObject::connect(&driver, &SessionDriver::rowMoved, &model, &CameraTableModel::rowMoved);
    }

    /// A VxWorks camera with this serial arrives, with a MAC of its own or
    /// the one ending in `macEnd`.
    void announce(std::string_view serial, std::optional<std::uint8_t> macEnd = {}) {
        VxWorksAnnouncement announcement;
        announcement.serial = FieldText<vxworks_layout::ANNOUNCE_SERIAL_WIDTH>::from(serial);
        announcement.mac[5] = macEnd.value_or(static_cast<std::uint8_t>(++m_cameras));
        const VxWorksReply datagram = encodeVxWorksAnnouncement(announcement);
        ReceiveEvent event;
        std::ranges::copy(datagram, event.buffer.begin());
        event.result = static_cast<int>(datagram.size());
        session.received(event, {});
        driver.applyEffects();
    }
    void rescan() {
        session.rescan();
        driver.applyEffects();
    }

    Session session;
    FakeCameraLink link;
    SessionDriver driver{session, link};
    CameraTableModel model{session};

private:
    int m_cameras = 0;
};

QStringList serials(const CameraTableModel& model) {
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row, COLUMN_SERIAL).data().toString();
    }
    return result;
}

TEST(CameraTableModelTest, AnnouncesEachRowAtItsSortedPlace) {
    MirroredSession cameras;
    CameraTableModel& model = cameras.model;
    // The tester fails the test if the model contradicts what it announced,
    // e.g. showing the new row before telling the views about it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<int> announcedRows;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int) { announcedRows.push_back(first); });

    for (const char* serial : {"M", "C", "X", "a", "D"}) {
        cameras.announce(serial);
    }

    EXPECT_EQ(serials(model), (QStringList{"a", "C", "D", "M", "X"}));
    EXPECT_EQ(announcedRows, (std::vector<int>{0, 0, 2, 0, 2}));
}

TEST(CameraTableModelTest, KeepsASelectionOnItsRowWhenRowsAreInsertedAbove) {
    MirroredSession cameras;
    QItemSelectionModel selection(&cameras.model);
    cameras.announce("M");
    selection.select(cameras.model.index(0, 0),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    cameras.announce("A");
    cameras.announce("Z");

    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows()[0].data().toString(), "M");
}

// A live list knows a camera by its MAC: one that announces another serial
// moves to its sorted place, and the views hear of it as a move.
TEST(CameraTableModelTest, MovesTheRowOfACameraThatTookAnotherSerial) {
    MirroredSession cameras;
    CameraTableModel& model = cameras.model;
    cameras.session.keepScanning(true, {});
    for (const char* serial : {"B", "D", "F", "H"}) {
        cameras.announce(serial);
    }
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    int moves = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&] { ++moves; });

    cameras.announce("G", 1); // B's camera, now between F and H
    EXPECT_EQ(serials(model), (QStringList{"D", "F", "G", "H"}));
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows()[0].row(), 2) << "the selection goes with the camera";
    cameras.announce("A", 1); // and back to the top
    EXPECT_EQ(serials(model), (QStringList{"A", "D", "F", "H"}));

    EXPECT_EQ(moves, 2);
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows()[0].row(), 0);
}

TEST(CameraTableModelTest, ShowsEveryByteOfASerialAndHeadsOnlyTheVisibleColumns) {
    MirroredSession cameras;
    const CameraTableModel& model = cameras.model;
    cameras.announce("CAM\xE9");
    EXPECT_EQ(model.index(0, COLUMN_SERIAL).data().toString(), QString::fromUtf8("CAM\u00e9"));
    EXPECT_EQ(model.headerData(COLUMN_SERIAL, Qt::Horizontal).toString(), "Serial Number");
    EXPECT_EQ(model.headerData(COLUMN_MAC, Qt::Horizontal).toString(), "MAC Address");
    EXPECT_EQ(model.headerData(COLUMN_IP, Qt::Horizontal).toString(), "IP Address");
    for (int column = COLUMN_GATEWAY; column < CAMERA_COLUMN_COUNT; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), "");
    }

    cameras.rescan();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace netlark::testing
