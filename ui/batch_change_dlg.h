#pragma once

#include "session/batch_link.h"
#include "session/batch_plan.h"
#include "session/batch_run.h"
#include "ui/batch_camera_model.h"
#include "ui/batch_change_controls.h"

#include <QDialog>
#include <QTimer>
#include <optional>
#include <vector>

namespace netlark {

/// Readdresses the listed cameras in one sitting: the checked cameras get
/// the addresses counting up from the first one, all with one admin ID and
/// password; the requests go one camera at a time, and a rescan at the end
/// confirms them, each camera's result in the table.
///
/// The main window opens it modal and, while it is open, hands it every
/// datagram it receives (received()). finished() says it has closed, after
/// any batch has ended: the window's list is stale then and is rescanned.
class BatchChangeDlg : public QDialog {
    Q_OBJECT
public:
    /// Requests leave through `link`; `timing` is how long the batch waits
    /// for each answer and for the confirming rescan.
    BatchChangeDlg(BatchSetup setup, BatchLink& link, BatchRun::Timing timing = {},
                   QWidget* parent = nullptr);

    /// A datagram received on adapter `arrivalInterface` (0: unknown).
    void received(const DatagramAction& action, unsigned arrivalInterface);

    /// The user closing it (Close, Escape, the title bar) while a batch runs
    /// stops the batch after the current camera; the dialog closes once the
    /// batch has ended.
    void reject() override;
    /// The program closing it (the main window going away) ends a running
    /// batch at once, its current camera unawaited.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillForm(std::optional<int> selected);
    BatchForm readForm(std::string_view adminId, std::string_view adminPassword) const;
    AddressesInUse addressesInUse() const;
    void showNewAddresses();
    void onApply();
    void advance();
    void showResults();
    void finishBatch();
    void enableControls();

    BatchLink& m_link;
    BatchRun::Timing m_timing;
    std::vector<Ipv4Address> m_listedAddresses;
    std::vector<Ipv4Address> m_computerAddresses;
    BatchCameraModel m_cameras;
    BatchChangeControls m_controls;
    QTimer m_wakeTimer;

    std::optional<BatchRun> m_batch;
    /// The table row of each job of the batch, and the result it shows.
    std::vector<std::size_t> m_rowOfJob;
    std::vector<BatchResult> m_shownResults;
    /// A camera accepted its change: the listed addresses are stale, so no
    /// other batch may be planned from them before the window rescans.
    bool m_addressesChanged = false;
    bool m_closeWhenEnded = false;
};

} // namespace netlark
