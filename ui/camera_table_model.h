#pragma once

#include "cameras/camera_table.h"
#include "protocol/addresses.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <optional>
#include <string>
#include <vector>

namespace netlark {

/// The camera table as the list shows it: nine columns, the first three with
/// headers, rows in the table's serial-number order. A camera with a
/// problem (see cameraProblems()) shows a warning icon in its IP Address
/// cell, with the problem as the cell's tooltip.
class CameraTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CameraTableModel(QObject* parent = nullptr);

    /// Adds a camera where its serial belongs and returns the row it took;
    /// nullopt when the table does not list it (see CameraTable::insert).
    std::optional<int> insert(const CameraRow& row, unsigned arrivalInterface = 0);
    void clear();

    /// The networks this computer is on, which the cameras are judged by:
    /// set when a scan starts rather than read at every paint.
    void setLocalNetworks(std::vector<SubnetAddress> localNetworks);
    /// What is wrong with the camera at `row` (see problemText()); empty when
    /// nothing. The row must exist.
    std::string problem(int row) const;

    const CameraTable& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    CameraTable m_table;
    std::vector<SubnetAddress> m_localNetworks;
    QIcon m_warningIcon;
};

} // namespace netlark
