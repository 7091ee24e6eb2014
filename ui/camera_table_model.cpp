#include "ui/camera_table_model.h"

#include "cameras/camera_text.h"
#include "session/session.h"
#include "ui/latin1.h"

#include <QApplication>
#include <QStyle>

namespace netlark {

CameraTableModel::CameraTableModel(const Session& session, QObject* parent)
    : QAbstractTableModel(parent), m_session(session),
      m_warningIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

void CameraTableModel::rowListed(int row) {
    // The session has listed the camera already, but the views, and the
    // proxies between them, read the rows as they were until they hear of it.
    // A camera may give a listed one its twin; the list lays out and repaints
    // its rows after every insert, so that row shows it without a signal of
    // its own.
    m_listing = row;
    beginInsertRows({}, row, row);
    m_listing.reset();
    ++m_rows;
    endInsertRows();
}

int CameraTableModel::tableRow(int row) const {
    return m_listing && row >= *m_listing ? row + 1 : row;
}

void CameraTableModel::listCleared() {
    beginResetModel();
    m_rows = 0;
    endResetModel();
}

int CameraTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int CameraTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CAMERA_COLUMN_COUNT;
}

QVariant CameraTableModel::data(const QModelIndex& index, int role) const {
    // The session empties its table before the views hear that the list was
    // cleared.
    const int row = tableRow(index.row());
    if (!index.isValid() || index.row() >= m_rows || row >= m_session.table().size()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return latin1(cellText(m_session.table().camera(row), index.column()).view());
    case Qt::DecorationRole:
        if (index.column() == COLUMN_IP && m_session.problems(row).any()) {
            return m_warningIcon;
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == COLUMN_IP) {
            if (const std::string text = m_session.problem(row); !text.empty()) {
                return latin1(text);
            }
        }
        return {};
    default:
        return {};
    }
}

QVariant CameraTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case COLUMN_SERIAL:
        return QStringLiteral("Serial Number");
    case COLUMN_MAC:
        return QStringLiteral("MAC Address");
    case COLUMN_IP:
        return QStringLiteral("IP Address");
    default:
        return QString();
    }
}

} // namespace netlark
