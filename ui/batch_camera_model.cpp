/*
 * Holds the cameras of a batch along with the text each row shows, and presents them as a
 * five-column Qt table with a checkable Serial Number column. Current addresses are formatted
 * once, when the model is built. The dialog pushes in new addresses and results through
 * setNewAddresses, setResult and clearResults, and each of these emits dataChanged only for the
 * cells it touches. Check boxes change only through setData, which refuses while setChecksLocked
 * holds the lock and reports each change with checksChanged.
 */
#include "ui/batch_camera_model.h"

#include "cameras/camera_text.h"
#include "ui/latin1.h"

namespace netlark {

namespace {

// Dotted text of the address, made a QString through latin1 for display.
QString addressText(const Ipv4Address& address) {
    return latin1(dottedText(address).view());
}

} // namespace

// m_newIps and m_results start with one empty string per camera, so every row index valid in
// m_cameras is valid in them too. The current addresses are formatted here once, so that column
// keeps the addresses the cameras had when the model was built.
BatchCameraModel::BatchCameraModel(std::vector<BatchCamera> cameras, QObject* parent)
    : QAbstractTableModel(parent), m_cameras(std::move(cameras)), m_newIps(m_cameras.size()),
      m_results(m_cameras.size()) {
    m_currentIps.reserve(m_cameras.size());
    for (const BatchCamera& camera : m_cameras) {
        m_currentIps.push_back(addressText(camera.camera.settings.ip));
    }
}

void BatchCameraModel::toggleChecked(int row) {
    // Goes through setData rather than flipping the flag, so a locked model ignores the toggle,
    // and both the views and the dialog hear of every change.
    const QModelIndex serial = index(row, SERIAL);
    setData(serial, m_cameras[static_cast<std::size_t>(row)].checked ? Qt::Unchecked : Qt::Checked,
            Qt::CheckStateRole);
}

void BatchCameraModel::setChecksLocked(bool locked) {
    m_checksLocked = locked;
    // The whole column is reported changed because flags() makes the check boxes checkable only
    // while unlocked.
    columnChanged(SERIAL);
}

void BatchCameraModel::setNewAddresses(const std::optional<NewAddresses>& addresses) {
    for (std::size_t row = 0; row < m_newIps.size(); ++row) {
        // Row i takes entry i, so the addresses must cover every camera in list order. An empty
        // entry, or no addresses at all, leaves the cell blank.
        const std::optional<Ipv4Address> address = addresses ? (*addresses)[row] : std::nullopt;
        m_newIps[row] = address ? addressText(*address) : QString();
    }
    columnChanged(NEW_IP);
}

void BatchCameraModel::setResult(int row, const QString& text) {
    QString& result = m_results[static_cast<std::size_t>(row)];
    // The row must be a valid row index. Text equal to the current result emits nothing, so
    // repeating a result does not repaint the cell.
    if (result != text) {
        result = text;
        const QModelIndex cell = index(row, RESULT);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

void BatchCameraModel::clearResults() {
    for (QString& result : m_results) {
        result.clear();
    }
    columnChanged(RESULT);
}

void BatchCameraModel::columnChanged(int column) {
    // With no cameras, rowCount() - 1 would be -1 and give an invalid index, so nothing is
    // emitted.
    if (!m_cameras.empty()) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }
}

int BatchCameraModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_cameras.size());
}

int BatchCameraModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant BatchCameraModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    // Only the Serial Number cell carries a check state; any other role besides display gives an
    // empty QVariant.
    if (role == Qt::CheckStateRole && index.column() == SERIAL) {
        return m_cameras[row].checked ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const Camera& camera = m_cameras[row].camera;
    switch (index.column()) {
    case SERIAL:
        return latin1(camera.serial.view());
    case MAC:
        return latin1(macText(camera.mac).view());
    case CURRENT_IP:
        return m_currentIps[row];
    case NEW_IP:
        return m_newIps[row];
    case RESULT:
        return m_results[row];
    default:
        return {};
    }
}

bool BatchCameraModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Accepts only a check state on the Serial Number column, and refuses even that while locked,
    // returning false so the box stays as it was.
    if (!index.isValid() || index.column() != SERIAL || role != Qt::CheckStateRole ||
        m_checksLocked) {
        return false;
    }
    m_cameras[static_cast<std::size_t>(index.row())].checked =
        value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // The dialog listens for this to recompute the new addresses and whether Apply is enabled.
    emit checksChanged();
    return true;
}

Qt::ItemFlags BatchCameraModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == SERIAL && !m_checksLocked) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant BatchCameraModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case SERIAL:
        return QStringLiteral("Serial Number");
    case MAC:
        return QStringLiteral("MAC Address");
    case CURRENT_IP:
        return QStringLiteral("Current IP Address");
    case NEW_IP:
        return QStringLiteral("New IP Address");
    case RESULT:
        return QStringLiteral("Result");
    default:
        return {};
    }
}

} // namespace netlark
