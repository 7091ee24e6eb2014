#pragma once

#include <QSortFilterProxyModel>

namespace netlark {

class CameraTableModel;
class Session;

/// The list as the user orders and filters it: by any column, the IP
/// Address as a number then its port, the MAC Address by its bytes, the
/// Serial Number as the table keeps it; only the rows the session's filter
/// shows.
class CameraSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    CameraSortModel(CameraTableModel& cameras, const Session& session, QObject* parent = nullptr);

    /// The session's filter has changed: the rows shown are chosen again.
    void filterChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const CameraTableModel& m_cameras;
    const Session& m_session;
};

} // namespace netlark
