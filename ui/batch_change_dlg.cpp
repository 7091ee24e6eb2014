#include "ui/batch_change_dlg.h"

#include "cameras/row_addresses.h"
#include "session/batch_outcome.h"
#include "ui/form_fields.h"
#include "ui/ip_address_field.h"
#include "ui/message_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <chrono>

namespace netlark {

namespace {

using Clock = BatchRun::Clock;

std::string latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

bool changeAccepted(BatchResult result) {
    return result == BatchResult::Changed || result == BatchResult::Confirmed ||
           result == BatchResult::NotConfirmed;
}

} // namespace

BatchChangeDlg::BatchChangeDlg(BatchSetup setup, BatchLink& link, BatchRun::Timing timing,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_link(link), m_timing(timing), m_listedAddresses(std::move(setup.listedAddresses)),
      m_computerAddresses(std::move(setup.computerAddresses)), m_cameras(std::move(setup.cameras)),
      m_controls(createBatchChangeControls(*this, m_cameras)) {
    setWindowTitle(QStringLiteral("Batch Change"));
    setModal(true);
    fillForm(setup.selected);
    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, &BatchChangeDlg::advance);
    connect(m_controls.apply, &QPushButton::clicked, this, &BatchChangeDlg::onApply);
    connect(m_controls.close, &QPushButton::clicked, this, &BatchChangeDlg::reject);
    for (IpAddressField* field :
         {m_controls.firstIp, m_controls.subnetMask, m_controls.gateway, m_controls.dns}) {
        connect(field, &IpAddressField::changed, this, &BatchChangeDlg::showNewAddresses);
    }
    connect(&m_cameras, &BatchCameraModel::checksChanged, this, [this] {
        showNewAddresses();
        enableControls();
    });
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
    const bool selectedListed =
        selected && *selected >= 0 && static_cast<std::size_t>(*selected) < cameras.size();
    const RowAddresses addresses =
        rowAddresses(cameras[selectedListed ? static_cast<std::size_t>(*selected) : 0].row);
    showAddress(*m_controls.firstIp, addresses.ip);
    showAddress(*m_controls.subnetMask, addresses.subnetMask);
    showAddress(*m_controls.gateway, addresses.gateway);
    showAddress(*m_controls.dns, addresses.dns);
}

BatchForm BatchChangeDlg::readForm(std::string_view adminId, std::string_view adminPassword) const {
    return {adminId,
            adminPassword,
            m_controls.firstIp->read(),
            m_controls.subnetMask->read(),
            m_controls.gateway->read(),
            m_controls.dns->read()};
}

AddressesInUse BatchChangeDlg::addressesInUse() const {
    return {m_listedAddresses, m_computerAddresses};
}

void BatchChangeDlg::showNewAddresses() {
    m_cameras.setNewAddresses(
        previewAddresses(readForm({}, {}), m_cameras.cameras(), addressesInUse()));
}

void BatchChangeDlg::onApply() {
    const std::string adminId = latin1(m_controls.adminId->text());
    const std::string adminPassword = latin1(m_controls.adminPassword->text());
    auto planned =
        planBatch(readForm(adminId, adminPassword), m_cameras.cameras(), addressesInUse());
    if (const auto* refusal = std::get_if<std::string>(&planned)) {
        showMessage(this, *refusal);
        return;
    }
    BatchPlan& plan = std::get<BatchPlan>(planned);
    m_rowOfJob = std::move(plan.cameraOfJob);
    m_shownResults.assign(m_rowOfJob.size(), BatchResult::Pending);
    m_cameras.clearResults();
    m_controls.summary->clear();
    m_batch.emplace(std::move(plan.jobs), m_timing);
    enableControls();
    advance();
}

void BatchChangeDlg::advance() {
    while (m_batch) {
        // Each camera's result shows before the next camera is asked.
        showResults();
        const BatchRun::Step step = m_batch->next(Clock::now());
        if (const auto* send = std::get_if<BatchRun::SendChange>(&step)) {
            m_batch->changeSent(m_link.sendChange(m_batch->jobs()[send->job]), Clock::now());
        } else if (std::holds_alternative<BatchRun::SendDiscovery>(step)) {
            m_batch->discoverySent(m_link.sendDiscovery(), Clock::now());
        } else if (const auto* wait = std::get_if<BatchRun::WaitUntil>(&step)) {
            const auto delay =
                std::chrono::ceil<std::chrono::milliseconds>(wait->when - Clock::now());
            m_wakeTimer.start(std::max(delay, std::chrono::milliseconds(0)));
            return;
        } else {
            finishBatch();
            return;
        }
    }
}

void BatchChangeDlg::received(const DatagramAction& action, unsigned arrivalInterface) {
    if (!m_batch) {
        return;
    }
    m_batch->received(action, arrivalInterface, Clock::now());
    advance();
}

void BatchChangeDlg::showResults() {
    const std::vector<BatchResult>& results = m_batch->results();
    for (std::size_t job = 0; job < results.size(); ++job) {
        if (results[job] != m_shownResults[job]) {
            m_shownResults[job] = results[job];
            const std::string_view text = batchResultText(results[job]);
            m_cameras.setResult(
                static_cast<int>(m_rowOfJob[job]),
                QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        }
    }
}

void BatchChangeDlg::finishBatch() {
    m_wakeTimer.stop();
    showResults();
    m_controls.summary->setText(QString::fromStdString(batchSummaryText(m_batch->results())));
    m_addressesChanged =
        m_addressesChanged || std::ranges::any_of(m_batch->results(), changeAccepted);
    m_batch.reset();
    enableControls();
    if (m_closeWhenEnded) {
        QDialog::reject();
    }
}

void BatchChangeDlg::enableControls() {
    const bool editable = !m_batch && !m_addressesChanged;
    for (QWidget* field : std::initializer_list<QWidget*>{
             m_controls.firstIp, m_controls.subnetMask, m_controls.gateway, m_controls.dns,
             m_controls.adminId, m_controls.adminPassword}) {
        field->setEnabled(editable);
    }
    m_cameras.setChecksLocked(!editable);
    const auto& cameras = m_cameras.cameras();
    m_controls.apply->setEnabled(
        editable && std::ranges::any_of(cameras, [](const BatchCamera& c) { return c.checked; }));
}

void BatchChangeDlg::reject() {
    if (m_batch) {
        m_closeWhenEnded = true;
        m_batch->stop();
        m_controls.summary->setText(QStringLiteral("Stopping after the current camera..."));
        return;
    }
    QDialog::reject();
}

void BatchChangeDlg::done(int result) {
    m_wakeTimer.stop();
    m_batch.reset();
    QDialog::done(result);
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
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace netlark
