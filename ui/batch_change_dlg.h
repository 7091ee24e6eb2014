#pragma once

#include "session/batch_plan.h"
#include "session/batch_run.h"
#include "ui/batch_camera_model.h"
#include "ui/batch_change_controls.h"

#include <QDialog>
#include <vector>

namespace netlark {

class SessionDriver;

/// Readdresses the listed cameras in one sitting: the checked cameras get
/// the addresses counting up from the first one, or keep their own, all
/// with the form's mask, gateway and DNS and one admin ID and password; the session sends the
/// requests one camera at a time and confirms them with a rescan, and each camera's result shows in
/// the table. When it has closed, the window's list is stale and the session rescans.
class BatchChangeDlg : public QDialog {
    Q_OBJECT
public:
    BatchChangeDlg(SessionDriver& driver, BatchSetup setup, QWidget* parent = nullptr);

    /// The user closing it (Close, Escape, the title bar) while a batch runs
    /// stops the batch after the current camera; the dialog closes once the
    /// batch has ended.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillForm(std::optional<int> selected);
    BatchForm readForm(std::string_view adminId, std::string_view adminPassword) const;
    AddressesInUse addressesInUse() const;
    void showNewAddresses();
    void onApply();
    void showResult(std::size_t job, BatchResult result);
    void showSummary();
    void enableControls();

    SessionDriver& m_driver;
    std::vector<Ipv4Address> m_listedAddresses;
    std::vector<Ipv4Address> m_computerAddresses;
    BatchCameraModel m_cameras;
    BatchChangeControls m_controls;
    /// The table row of each job of the batch running, when one does.
    std::vector<std::size_t> m_rowOfJob;
};

} // namespace netlark
