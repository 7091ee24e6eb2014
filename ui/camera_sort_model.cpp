#include "ui/camera_sort_model.h"

#include "cameras/camera_text.h"
#include "cameras/row_order.h"
#include "session/session.h"
#include "ui/camera_table_model.h"

namespace netlark {

CameraSortModel::CameraSortModel(CameraTableModel& cameras, const Session& session, QObject* parent)
    : QSortFilterProxyModel(parent), m_cameras(cameras), m_session(session) {
    setSourceModel(&cameras);
}

void CameraSortModel::filterChanged() {
    invalidateRowsFilter();
}

bool CameraSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The table keeps its rows in serial order already; finding a row's
    // camera costs a walk down the table's tree, so only the other columns do.
    if (left.column() != COLUMN_IP && left.column() != COLUMN_MAC) {
        return left.row() < right.row();
    }
    const CameraTable& table = m_session.table();
    const Camera& leftCamera = table.camera(m_cameras.tableRow(left.row()));
    const Camera& rightCamera = table.camera(m_cameras.tableRow(right.row()));
    return left.column() == COLUMN_IP ? ipBefore(leftCamera, rightCamera)
                                      : macBefore(leftCamera, rightCamera);
}

bool CameraSortModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    return !sourceParent.isValid() && m_session.shown(m_cameras.tableRow(sourceRow));
}

} // namespace netlark
