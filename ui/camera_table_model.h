#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <optional>

namespace netlark {

class Session;

/// The session's camera table as the list shows it: nine columns, the first
/// three with headers, rows in the table's serial-number order. A camera
/// with a problem (see cameraProblems()) shows a warning icon in its IP
/// Address cell, with the problem as the cell's tooltip. While the list
/// keeps scanning, a camera not heard in the latest round shows in grey,
/// "not heard since" in its tooltips, and an offline one an offline mark in
/// its IP Address cell, "offline since" in its tooltip.
///
/// It mirrors the table from the session's effects: rowCount() is the count
/// it was told of, so a row the session has just listed exists for the view
/// from rowListed() on; while the views hear of a row listed or moved, the
/// rows read as they were before it.
class CameraTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CameraTableModel(const Session& session, QObject* parent = nullptr);

    /// The session listed a camera at `row`.
    void rowListed(int row);
    /// The cameras from `first` to `last` show other values, in place; or,
    /// without `valuesChanged`, only their presence changed, which changes no
    /// text, so a sorted or filtered view keeps their places unexamined.
    void rowsChanged(int first, int last, bool valuesChanged = true);
    /// The camera at `from` took another serial and is now at `to`.
    void rowMoved(int from, int to);
    /// The session emptied its list.
    void listCleared();

    /// The session's table row that the model's `row` shows: the same one,
    /// but while the views are told of a row listed or moved.
    int tableRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant toolTip(int row, int column) const;

    const Session& m_session;
    int m_rows = 0;
    /// The row of the camera listed while the views hear of it.
    std::optional<int> m_listing;
    /// The camera moved while the views hear of it: from, to.
    std::optional<std::pair<int, int>> m_moving;
    QIcon m_warningIcon;
    QIcon m_offlineIcon;
};

} // namespace netlark
