#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <string>

namespace netlark {

class CameraTableModel;

/// The list as the user orders and filters it: by any column, the IP
/// Address as a number then its port, the MAC Address by its bytes, the
/// Serial Number as the table keeps it; only the rows whose serial, MAC or IP
/// contains the filter text, ignoring case.
class CameraSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CameraSortModel(CameraTableModel& cameras, QObject* parent = nullptr);

    /// Shows only the rows that contain `text`; empty shows them all.
    void setFilterText(const QString& text);
    const QString& filterText() const { return m_filter; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CameraTableModel& m_cameras;
    QString m_filter;
    std::string m_filterLatin1;
};

} // namespace netlark
