#pragma once

#include <QAbstractTableModel>
#include <QIcon>

namespace netlark {

class Session;

/// The session's camera table as the list shows it: nine columns, the first
/// three with headers, rows in the table's serial-number order. A camera
/// with a problem (see cameraProblems()) shows a warning icon in its IP
/// Address cell, with the problem as the cell's tooltip.
///
/// It mirrors the table from the session's effects: rowCount() is the count
/// it was told of, so a row the session has just listed exists for the view
/// from rowListed() on.
class CameraTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CameraTableModel(const Session& session, QObject* parent = nullptr);

    /// The session listed a camera at `row`.
    void rowListed(int row);
    /// The session emptied its list.
    void listCleared();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const Session& m_session;
    int m_rows = 0;
    QIcon m_warningIcon;
};

} // namespace netlark
