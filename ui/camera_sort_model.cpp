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
    const CameraTable& table = m_session.table();
    const Camera& leftCamera = table.camera(m_cameras.tableRow(left.row()));
    const Camera& rightCamera = table.camera(m_cameras.tableRow(right.row()));
    switch (left.column()) {
    case COLUMN_IP:
        return ipBefore(leftCamera, rightCamera);
    case COLUMN_MAC:
        return macBefore(leftCamera, rightCamera);
    default:
        // The table keeps its rows in serial order already.
        return left.row() < right.row();
    }
}

bool CameraSortModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    return !sourceParent.isValid() && m_session.shown(m_cameras.tableRow(sourceRow));
}

} // namespace netlark
