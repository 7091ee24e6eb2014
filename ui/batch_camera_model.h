#pragma once

#include "session/batch_plan.h"

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

namespace netlark {

/// The cameras of a batch as its table shows them, one row each in list
/// order: the serial number with the check box that puts the camera in the
/// batch, its MAC and current addresses, the address the form would give it,
/// and how its change ended.
class BatchCameraModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SERIAL, MAC, CURRENT_IP, NEW_IP, RESULT, COLUMN_COUNT };

    explicit BatchCameraModel(std::vector<BatchCamera> cameras, QObject* parent = nullptr);

    const std::vector<BatchCamera>& cameras() const { return m_cameras; }

    void toggleChecked(int row);
    /// Locked check boxes do not change: the batch is running.
    void setChecksLocked(bool locked);
    /// The New IP Address column; nullopt empties it.
    void setNewAddresses(const std::optional<NewAddresses>& addresses);
    void setResult(int row, const QString& text);
    void clearResults();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    /// A camera was checked or unchecked.
    void checksChanged();

private:
    void columnChanged(int column);

    std::vector<BatchCamera> m_cameras;
    std::vector<QString> m_currentIps;
    std::vector<QString> m_newIps;
    std::vector<QString> m_results;
    bool m_checksLocked = false;
};

} // namespace netlark
