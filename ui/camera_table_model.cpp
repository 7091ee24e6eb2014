#include "ui/camera_table_model.h"

#include "cameras/camera_text.h"
#include "session/session.h"
#include "ui/latin1.h"
#include "ui/presence_text.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace netlark {

CameraTableModel::CameraTableModel(const Session& session, QObject* parent)
    : QAbstractTableModel(parent), m_session(session),
      m_warningIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)),
      m_offlineIcon(QIcon::fromTheme(QStringLiteral("network-offline"),
                                     QApplication::style()->standardIcon(QStyle::SP_BrowserStop))) {
}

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

void CameraTableModel::rowsChanged(int first, int last, bool valuesChanged) {
    static const QList<int> PRESENCE_ROLES{Qt::ForegroundRole, Qt::DecorationRole, Qt::ToolTipRole,
                                           Qt::AccessibleDescriptionRole};
    emit dataChanged(index(first, 0), index(last, CAMERA_COLUMN_COUNT - 1),
                     valuesChanged ? QList<int>() : PRESENCE_ROLES);
}

void CameraTableModel::rowMoved(int from, int to) {
    // Qt counts the destination before the move; the session after it.
    m_moving = {from, to};
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_moving.reset();
    endMoveRows();
    rowsChanged(to, to);
}

int CameraTableModel::tableRow(int row) const {
    if (m_listing) {
        return row >= *m_listing ? row + 1 : row;
    }
    if (m_moving) {
        const auto [from, to] = *m_moving;
        if (row == from) {
            return to;
        }
        if (from < to && row > from && row <= to) {
            return row - 1;
        }
        if (to < from && row >= to && row < from) {
            return row + 1;
        }
    }
    return row;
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
    case Qt::ForegroundRole:
        if (m_session.presence(row).state != CameraState::Present) {
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        }
        return {};
    case Qt::DecorationRole:
        if (index.column() == COLUMN_IP) {
            if (m_session.presence(row).state == CameraState::Offline) {
                return m_offlineIcon;
            }
            if (m_session.problems(row).any()) {
                return m_warningIcon;
            }
        }
        return {};
    case Qt::ToolTipRole:
        return toolTip(row, index.column());
    case Qt::AccessibleDescriptionRole:
        // A screen reader tells the offline mark as a word.
        if (index.column() == COLUMN_IP && m_session.presence(row).state == CameraState::Offline) {
            return QStringLiteral("offline");
        }
        return {};
    default:
        return {};
    }
}

QVariant CameraTableModel::toolTip(int row, int column) const {
    QStringList lines;
    const CameraPresence presence = m_session.presence(row);
    if (column == COLUMN_IP && presence.state == CameraState::Offline) {
        lines << offlineSince(presence);
    } else if (presence.state != CameraState::Present) {
        lines << notHeardSince(presence);
    }
    if (column == COLUMN_IP) {
        if (const std::string text = m_session.problem(row); !text.empty()) {
            lines << latin1(text);
        }
    }
    return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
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
