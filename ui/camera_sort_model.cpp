#include "ui/camera_sort_model.h"

#include "cameras/camera_text.h"
#include "cameras/row_order.h"
#include "session/session.h"
#include "ui/camera_table_model.h"

namespace netlark {

CameraSortModel::CameraSortModel(CameraTableModel& cameras, const Session& session,
                                 QObject* parent)
    : QSortFilterProxyModel(parent), m_session(session) {
    setSourceModel(&cameras);
}

void CameraSortModel::filterChanged() {
    invalidateRowsFilter();
}

bool CameraSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const CameraTable& table = m_session.table();
    switch (left.column()) {
    case COLUMN_IP:
        return ipBefore(table.camera(left.row()), table.camera(right.row()));
    case COLUMN_MAC:
        return macBefore(table.camera(left.row()), table.camera(right.row()));
    default:
        // The table keeps its rows in serial order already.
        return left.row() < right.row();
    }
}

bool CameraSortModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    return !sourceParent.isValid() && m_session.shown(sourceRow);
}

} // namespace netlark
