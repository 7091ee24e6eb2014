#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <optional>

namespace netlark {

class Session;

/// The session's camera table as the list shows it: nine columns, the first
/// three with headers, rows in the table's serial-number order. A camera
/// with a problem (see cameraProblems()) shows a warning icon in its IP
/// Address cell, with the problem as the cell's tooltip.
///
/// It mirrors the table from the session's effects: rowCount() is the count
/// it was told of, so a row the session has just listed exists for the view
/// from rowListed() on, and the rows before it are shown as they were until
/// the views have been told.
class CameraTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CameraTableModel(const Session& session, QObject* parent = nullptr);

    /// The session listed a camera at `row`.
    void rowListed(int row);
    /// The session emptied its list.
    void listCleared();

    /// The session's table row that the model's `row` shows: the same one,
    /// but for the rows after a camera the views are being told of.
    int tableRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const Session& m_session;
    int m_rows = 0;
    /// The row of the camera listed while the views hear of it.
    std::optional<int> m_listing;
    QIcon m_warningIcon;
};

} // namespace netlark
