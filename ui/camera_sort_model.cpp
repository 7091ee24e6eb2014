#include "ui/camera_sort_model.h"

#include "cameras/row_order.h"
#include "ui/camera_table_model.h"

namespace netlark {

CameraSortModel::CameraSortModel(CameraTableModel& cameras, QObject* parent)
    : QSortFilterProxyModel(parent), m_cameras(cameras) {
    setSourceModel(&cameras);
}

void CameraSortModel::setFilterText(const QString& text) {
    m_filter = text;
    // The cells hold each byte as a Latin-1 character; the filter is read the same way.
    m_filterLatin1 = text.toLatin1().toStdString();
    invalidateRowsFilter();
}

bool CameraSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const CameraTable& table = m_cameras.table();
    const int column = left.column();
    const std::string_view leftText = table.cell(left.row(), column);
    const std::string_view rightText = table.cell(right.row(), column);
    switch (column) {
    case COLUMN_IP:
        return ipCellBefore(leftText, rightText);
    case COLUMN_MAC:
        return macCellBefore(leftText, rightText);
    default:
        // The table keeps its rows in serial order already.
        return left.row() < right.row();
    }
}

bool CameraSortModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid() || m_filterLatin1.empty()) {
        return true;
    }
    return rowMatchesFilter(m_cameras.table().row(sourceRow), m_filterLatin1);
}

} // namespace netlark
