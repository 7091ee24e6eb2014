/*
 * Runs the Batch Change dialog. It fills the form from a chosen camera, and as the form changes it
 * shows the address each checked camera would get. On Apply it starts the batch through the
 * session, then fills the table from the driver's signals. The session decides what runs and what
 * is allowed: each change the dialog asks of it is followed by SessionDriver::applyEffects(), and
 * enableControls() rereads the session to lock the form while a batch runs or after one has
 * changed addresses. Results arrive per job, and m_rowOfJob maps each job number back to its table
 * row.
 */
#include "ui/batch_change_dlg.h"

#include "session/batch_outcome.h"
#include "ui/form_fields.h"
#include "ui/ip_address_field.h"
#include "ui/latin1.h"
#include "ui/message_box.h"
#include "ui/session_driver.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace netlark {

// createBatchChangeControls takes m_cameras, so m_cameras must be declared, and therefore built,
// before m_controls.
BatchChangeDlg::BatchChangeDlg(SessionDriver& driver, BatchSetup setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_driver(driver), m_listedAddresses(std::move(setup.listedAddresses)),
      m_computerAddresses(std::move(setup.computerAddresses)), m_cameras(std::move(setup.cameras)),
      m_controls(createBatchChangeControls(*this, m_cameras)) {
    setWindowTitle(QStringLiteral("Batch Change"));
    setModal(true);
    fillForm(setup.selected);
    connect(m_controls.apply, &QPushButton::clicked, this, &BatchChangeDlg::onApply);
    // Close goes to the overridden reject(), which asks the session to end the batch rather than
    // closing the dialog at once.
    connect(m_controls.close, &QPushButton::clicked, this, &BatchChangeDlg::reject);
    for (IpAddressField* field :
         {m_controls.firstIp, m_controls.subnetMask, m_controls.gateway, m_controls.dns}) {
        connect(field, &IpAddressField::changed, this, &BatchChangeDlg::showNewAddresses);
    }
    // Keeping addresses changes both the preview and whether First IP Address is editable.
    connect(m_controls.keepAddresses, &QCheckBox::toggled, this, [this] {
        showNewAddresses();
        enableControls();
    });
    // Checking or unchecking a camera changes the preview and whether Apply is enabled, since
    // Apply needs at least one checked camera.
    connect(&m_cameras, &BatchCameraModel::checksChanged, this, [this] {
        showNewAddresses();
        enableControls();
    });
    connect(&m_driver, &SessionDriver::jobResult, this, &BatchChangeDlg::showResult);
    connect(&m_driver, &SessionDriver::batchEnded, this, [this] {
        showSummary();
        enableControls();
    });
    // Only here does the dialog actually close, through the base class's reject().
    connect(&m_driver, &SessionDriver::batchClosing, this, [this] { QDialog::reject(); });
    // Lets eventFilter() see key presses aimed at the table before the table handles them.
    m_controls.cameraTable->installEventFilter(this);
    showNewAddresses();
    enableControls();
    m_controls.firstIp->setFocus();
}

void BatchChangeDlg::fillForm(std::optional<int> selected) {
    const std::vector<BatchCamera>& cameras = m_cameras.cameras();
    if (cameras.empty()) {
        return;
    }
    // A missing, negative or too-large index falls back to the first camera; for example, selected
    // 7 with three cameras fills the form from camera 0. An empty list leaves the fields as they
    // are.
    const bool selectedListed =
        selected && *selected >= 0 && static_cast<std::size_t>(*selected) < cameras.size();
    const NetworkSettings& settings =
        cameras[selectedListed ? static_cast<std::size_t>(*selected) : 0].camera.settings;
    showAddress(*m_controls.firstIp, settings.ip);
    showAddress(*m_controls.subnetMask, settings.subnetMask);
    showAddress(*m_controls.gateway, settings.gateway);
    showAddress(*m_controls.dns, settings.dns);
}

// The preview passes empty credentials; Apply passes the ID and password as Latin-1 bytes.
BatchForm BatchChangeDlg::readForm(std::string_view adminId, std::string_view adminPassword) const {
    return {adminId,
            adminPassword,
            m_controls.firstIp->read(),
            m_controls.subnetMask->read(),
            m_controls.gateway->read(),
            m_controls.dns->read(),
            m_controls.keepAddresses->isChecked()};
}

AddressesInUse BatchChangeDlg::addressesInUse() const {
    return {m_listedAddresses, m_computerAddresses};
}

void BatchChangeDlg::showNewAddresses() {
    // Recomputed from the whole form and every camera on each change, so the New IP Address column
    // follows the fields as they are edited.
    m_cameras.setNewAddresses(
        previewAddresses(readForm({}, {}), m_cameras.cameras(), addressesInUse()));
}

void BatchChangeDlg::onApply() {
    const std::string adminId = latin1Bytes(m_controls.adminId->text());
    const std::string adminPassword = latin1Bytes(m_controls.adminPassword->text());
    // Old results and the summary are cleared before the session answers, so a refused batch also
    // leaves them empty.
    m_cameras.clearResults();
    m_controls.summary->clear();
    auto applied =
        m_driver.session().applyBatch(readForm(adminId, adminPassword), m_cameras.cameras(),
                                      addressesInUse(), SessionDriver::now());
    // A string is the session's reason for refusing; nothing starts, and the form stays as it was.
    if (auto* refusal = std::get_if<std::string>(&applied)) {
        showMessage(this, *refusal);
        return;
    }
    // Entry i holds the table row of job i, which showResult() looks up.
    m_rowOfJob = std::move(std::get<std::vector<std::size_t>>(applied));
    // Runs after applyBatch so it sees the batch running and locks the form and check boxes before
    // the effects are carried out.
    enableControls();
    m_driver.applyEffects();
}

void BatchChangeDlg::showResult(std::size_t job, BatchResult result) {
    // Job numbers outside the map, such as any arriving before the first Apply, are ignored.
    if (job < m_rowOfJob.size()) {
        m_cameras.setResult(static_cast<int>(m_rowOfJob[job]), latin1(batchResultText(result)));
    }
}

void BatchChangeDlg::showSummary() {
    // With no batch in the session, the summary is left as it was.
    if (const BatchRun* batch = m_driver.session().batch()) {
        m_controls.summary->setText(QString::fromStdString(batchSummaryText(batch->results())));
    }
}

void BatchChangeDlg::enableControls() {
    const Session& session = m_driver.session();
    // Once a batch has changed addresses, the form stays locked even after that batch ends.
    const bool editable = !session.batchRunning() && !session.batchChangedAddresses();
    for (QWidget* field : std::initializer_list<QWidget*>{
             m_controls.keepAddresses, m_controls.subnetMask, m_controls.gateway, m_controls.dns,
             m_controls.adminId, m_controls.adminPassword}) {
        field->setEnabled(editable);
    }
    // Cameras that keep their addresses need no first one.
    m_controls.firstIp->setEnabled(editable && !m_controls.keepAddresses->isChecked());
    m_cameras.setChecksLocked(!editable);
    const auto& cameras = m_cameras.cameras();
    // Apply also needs at least one checked camera.
    m_controls.apply->setEnabled(
        editable && std::ranges::any_of(cameras, [](const BatchCamera& c) { return c.checked; }));
}

// Close and Escape both land here. This asks the session to close the batch instead of hiding the
// dialog directly.
void BatchChangeDlg::reject() {
    m_driver.session().closeBatch(SessionDriver::now());
    if (m_driver.session().batchRunning()) {
        // A running batch stops only after the camera in progress, and the dialog stays open
        // meanwhile, since only batchClosing closes it.
        m_controls.summary->setText(QStringLiteral("Stopping after the current camera..."));
    }
    m_driver.applyEffects();
}

bool BatchChangeDlg::eventFilter(QObject* watched, QEvent* event) {
    // Space toggles the current camera's check box from whichever column the
    // current cell is in, not only from the Serial Number cell.
    if (watched == m_controls.cameraTable && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_controls.cameraTable->currentIndex();
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            current.isValid()) {
            m_cameras.toggleChecked(current.row());
            // Returning true keeps the table from also handling this Space press.
            return true;
        }
    }
    // Every other event, and Space with a modifier or no current cell, goes on to the normal
    // handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace netlark
