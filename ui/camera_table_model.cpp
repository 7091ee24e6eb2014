#include "ui/camera_table_model.h"

#include "cameras/camera_problems.h"

#include <QApplication>
#include <QStyle>

namespace netlark {

namespace {

// Serial numbers come from the network byte for byte; Latin-1 shows every
// byte as one character.
QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CameraTableModel::CameraTableModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_warningIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

std::optional<int> CameraTableModel::insert(const CameraRow& row, unsigned arrivalInterface) {
    const std::optional<int> index = m_table.insertionIndex(row);
    if (!index) {
        return std::nullopt;
    }
    // A camera may give a listed one its twin; the list lays out and repaints
    // its rows after every insert, so that row shows it without a signal of
    // its own.
    beginInsertRows({}, *index, *index);
    m_table.insert(row, arrivalInterface);
    endInsertRows();
    return index;
}

void CameraTableModel::clear() {
    beginResetModel();
    m_table.clear();
    endResetModel();
}

void CameraTableModel::setLocalNetworks(std::vector<SubnetAddress> localNetworks) {
    if (localNetworks == m_localNetworks) {
        return;
    }
    m_localNetworks = std::move(localNetworks);
    if (rowCount() > 0) {
        emit dataChanged(index(0, COLUMN_IP), index(rowCount() - 1, COLUMN_IP),
                         {Qt::DecorationRole, Qt::ToolTipRole});
    }
}

std::string CameraTableModel::problem(int row) const {
    return problemText(m_table.row(row), cameraProblems(m_table, row, m_localNetworks));
}

int CameraTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return m_table.size();
}

int CameraTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CAMERA_COLUMN_COUNT;
}

QVariant CameraTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return latin1(m_table.cell(row, index.column()));
    case Qt::DecorationRole:
        if (index.column() == COLUMN_IP && cameraProblems(m_table, row, m_localNetworks).any()) {
            return m_warningIcon;
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == COLUMN_IP) {
            if (const std::string text = problem(row); !text.empty()) {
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
