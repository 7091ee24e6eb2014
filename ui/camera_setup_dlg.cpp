#include "ui/camera_setup_dlg.h"

#include "cameras/address_conflicts.h"
#include "cameras/camera_details.h"
#include "cameras/change_request.h"
#include "cameras/list_status.h"
#include "cameras/messages.h"
#include "cameras/received_datagram.h"
#include "cameras/row_addresses.h"
#include "session/batch_plan.h"
#include "session/requests.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"
#include "ui/about_dlg.h"
#include "ui/app_icon.h"
#include "ui/batch_change_dlg.h"
#include "ui/drain_pacer.h"
#include "ui/ip_address_field.h"
#include "ui/list_export.h"
#include "ui/list_filter.h"
#include "ui/message_box.h"
#include "ui/repaint_pacer.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace netlark {

namespace {

/// Fills an address field from a row; an address the row lacks blanks it.
void setAddressField(IpAddressField& field, const std::optional<Ipv4Address>& address) {
    if (address) {
        field.set(*address);
    } else {
        field.clear();
    }
}

/// The pause between drains grows with the list, since the list lays out
/// every row again after each drain; it is capped so that the receiver's
/// ring still holds what a gigabit link brings in meanwhile.
constexpr std::chrono::nanoseconds DRAIN_PAUSE_PER_ROW{1000};
constexpr std::chrono::nanoseconds MAX_DRAIN_PAUSE{std::chrono::milliseconds(10)};

Session::Clock::time_point now() {
    return Session::Clock::now();
}

/// Hands a datagram to the open Batch Change dialog. A change result is the
/// batch's answer and is its alone (true): the dialog shows it, no box does.
/// Anything else goes on to the list as well (false).
bool batchAnswer(const ReceiveEvent& event, BatchChangeDlg& batch) {
    if (event.kind != ReceiveEvent::Kind::Datagram) {
        return false;
    }
    const DatagramAction action = actionForDatagram(event.bytes());
    batch.received(action, event.arrivalAdapter);
    const auto* reply = std::get_if<ReportReply>(&action);
    return reply != nullptr && reply->resultOf != ResultOf::NoChange;
}

} // namespace

CCameraSetupDlg::CCameraSetupDlg(RequestSender& sender, Receiver& receiver,
                                 HostAdapterReader readHostAdapter,
                                 LocalNetworksReader readLocalNetworks,
                                 std::chrono::milliseconds guardPeriod,
                                 std::chrono::milliseconds repeatPause, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_sender(sender), m_receiver(receiver), m_readHostAdapter(std::move(readHostAdapter)),
      m_readLocalNetworks(std::move(readLocalNetworks)),
      m_controls(createCameraSetupControls(*this)),
      m_drainPacer(
          [this] { drainReceiver(); },
          [this] { return std::min(m_cameras.rowCount() * DRAIN_PAUSE_PER_ROW, MAX_DRAIN_PAUSE); }),
      m_hIcon(applicationIcon()), m_session(repeatPause) {
    setWindowTitle(QStringLiteral("New_Netlark(V2.04)"));
    m_guardTimer.setSingleShot(true);
    m_guardTimer.setInterval(guardPeriod);
    connect(&m_guardTimer, &QTimer::timeout, this, &CCameraSetupDlg::onTimer);
    connect(m_controls.rescan, &QPushButton::clicked, this, &CCameraSetupDlg::onRescan);
    connect(m_controls.change, &QPushButton::clicked, this, &CCameraSetupDlg::onChangeNetwork);
    connect(m_controls.exit, &QPushButton::clicked, this, &QDialog::accept);
    // Shift+F10 asks the focused control for its context menu, as the Menu key does.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this,
            &CCameraSetupDlg::requestContextMenu);
    centreOnPrimaryScreen();
    onInitDialog();
}

CCameraSetupDlg::~CCameraSetupDlg() {
    m_receiver.stop();
}

void CCameraSetupDlg::onInitDialog() {
    refreshAdminFields();
    setWindowIcon(m_hIcon);
    m_controls.change->setEnabled(false); // until a camera is selected
    setUpColumns();

    if (!m_sender.open()) {
        showMessage(this, messages::CANNOT_OPEN_SEND_SOCKET);
        return;
    }
    if (!m_sender.enableBroadcast()) {
        showMessage(this, messages::SETSOCKOPT_ERROR);
        return;
    }
    m_hostMac = m_readHostAdapter();
    // The reply port is bound before the first request goes out, so a camera
    // that answers at once is not lost.
    m_receiver.bindSocket();
    if (!sendDiscoveryRequests()) {
        refreshStatus();
        return;
    }
    m_receiver.start([this] { wakeFromReceiver(); });
    m_controls.rescan->setEnabled(false);
    m_guardTimer.start();
    refreshStatus();
}

void CCameraSetupDlg::setUpColumns() {
    QTreeView& list = *m_controls.cameraList;
    list.setModel(&m_shown);
    // A click on a header sorts by that column, a second one the other way.
    list.setSortingEnabled(true);
    list.sortByColumn(COLUMN_SERIAL, Qt::AscendingOrder);
    connect(list.header(), &QHeaderView::sortIndicatorChanged, this,
            &CCameraSetupDlg::keepSelectionInView);
    auto* pacer = new RepaintPacer(list);
    connect(&m_cameras, &QAbstractItemModel::rowsInserted, pacer, &RepaintPacer::contentChanged);
    list.setColumnWidth(COLUMN_SERIAL, 125);
    list.setColumnWidth(COLUMN_MAC, 135);
    list.setColumnWidth(COLUMN_IP, 135);
    for (int column = COLUMN_GATEWAY; column < CAMERA_COLUMN_COUNT; ++column) {
        list.setColumnHidden(column, true);
    }
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CCameraSetupDlg::onSelectionChanged);
    connect(&list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { openCameraWebPage(tableRow(index)); });
    connect(new ListFilter(*this, *m_controls.filter, list, m_shown), &ListFilter::changed, this,
            [this] {
                keepSelectionInView();
                refreshStatus();
            });
    new QShortcut(QKeySequence::Copy, &list, this, &CCameraSetupDlg::copySelectedCamera,
                  Qt::WidgetShortcut);
    m_nCameraCount = 0;
}

bool CCameraSetupDlg::sendDiscoveryRequests() {
    // Adapters come and go; the cameras of this scan are judged by the
    // networks there are when it starts.
    m_cameras.setLocalNetworks(m_readLocalNetworks());
    m_session.scanStarting();
    if (!netlark::sendDiscoveryRequests(m_sender, m_hostMac)) {
        showMessage(this, messages::SENDTO_ERROR);
        return false;
    }
    return true;
}

void CCameraSetupDlg::onRescan() {
    m_cameras.clear();
    m_controls.cameraList->sortByColumn(COLUMN_SERIAL, Qt::AscendingOrder);
    m_nCameraCount = 0;
    m_nSelectedRow.reset();
    m_strAdminId.clear();
    m_strAdminPassword.clear();
    for (IpAddressField* field :
         {m_controls.ipAddress, m_controls.gateway, m_controls.dns, m_controls.subnetMask}) {
        field->clear();
    }
    refreshAdminFields();
    // A scan that did not go out leaves Rescan and the guard as they were.
    if (sendDiscoveryRequests()) {
        m_controls.rescan->setEnabled(false);
        m_guardTimer.start();
    }
    refreshStatus();
}

void CCameraSetupDlg::onTimer() {
    m_guardTimer.stop();
    m_controls.rescan->setEnabled(true);
    refreshStatus();
}

void CCameraSetupDlg::onSelectionChanged() {
    if (m_insertingCamera) {
        return; // the list restating its selection while a row goes in
    }
    if (const std::optional<int> row = selectedListRow()) {
        reportRow(*row);
    } else {
        m_nSelectedRow.reset();
    }
    refreshStatus();
}

std::optional<int> CCameraSetupDlg::selectedListRow() const {
    const QModelIndexList rows = m_controls.cameraList->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return tableRow(rows.first());
}

int CCameraSetupDlg::tableRow(const QModelIndex& listIndex) const {
    return m_shown.mapToSource(listIndex).row();
}

void CCameraSetupDlg::keepSelectionInView() {
    if (const std::optional<int> selected = selectedCamera()) {
        m_controls.cameraList->scrollTo(m_shown.mapFromSource(m_cameras.index(*selected, 0)));
    }
}

void CCameraSetupDlg::reportRow(int row) {
    m_nSelectedRow = row;
    const RowAddresses addresses = rowAddresses(m_cameras.table().row(row));
    setAddressField(*m_controls.ipAddress, addresses.ip);
    setAddressField(*m_controls.gateway, addresses.gateway);
    setAddressField(*m_controls.subnetMask, addresses.subnetMask);
    setAddressField(*m_controls.dns, addresses.dns);
    // The ID and password are typed again for every camera.
    m_strAdminId.clear();
    m_strAdminPassword.clear();
    refreshAdminFields();
    m_controls.change->setEnabled(true);
}

void CCameraSetupDlg::onChangeNetwork() {
    m_strAdminId = m_controls.adminId->text().toLatin1().toStdString();
    m_strAdminPassword = m_controls.adminPassword->text().toLatin1().toStdString();

    const CameraTable& table = m_cameras.table();
    const CameraRow* selected =
        m_nSelectedRow && *m_nSelectedRow < table.size() ? &table.row(*m_nSelectedRow) : nullptr;
    const ConfigFormValues form{m_strAdminId,
                                m_strAdminPassword,
                                m_controls.ipAddress->read(),
                                m_controls.gateway->read(),
                                m_controls.subnetMask->read(),
                                m_controls.dns->read()};
    if (const std::optional<ChangeRefused> refused = changeRefusal(selected, form)) {
        showMessage(this, refused->message);
        return;
    }
    if (const CameraRow* holder = addressTakenBy(table, *selected, form.ip.octets)) {
        showMessage(this, messages::addressAlreadyUsed(holder->text(COLUMN_SERIAL)));
        return;
    }
    // The ID and password go out only where the camera was heard.
    const unsigned adapter = m_cameras.table().arrivalInterface(*m_nSelectedRow);
    if (!sendChangeRequest(m_sender, *selected, form, adapter, m_hostMac)) {
        showMessage(this, messages::SENDTO_ERROR);
        return;
    }
    m_session.changeSent(selected->text(COLUMN_FAMILY) == FAMILY_LINUX);
}

void CCameraSetupDlg::refreshAdminFields() {
    m_controls.adminId->setText(QString::fromStdString(m_strAdminId));
    m_controls.adminPassword->setText(QString::fromStdString(m_strAdminPassword));
}

void CCameraSetupDlg::wakeFromReceiver() {
    // Called on the receiver thread: the events are handled on the window's.
    QMetaObject::invokeMethod(&m_drainPacer, &DrainPacer::wake, Qt::QueuedConnection);
}

void CCameraSetupDlg::drainReceiver() {
    bool heard = false;
    while (!m_closing && !m_handlingDatagram) {
        const ReceiveEvent* event = m_receiver.front();
        if (event == nullptr) {
            break;
        }
        m_handlingDatagram = true;
        if (m_batchDialog != nullptr && batchAnswer(*event, *m_batchDialog)) {
            m_receiver.pop();
            m_handlingDatagram = false;
            continue;
        }
        if (const std::optional<CameraHeard> camera = m_session.received(*event, now())) {
            listCamera(*camera);
            heard = true;
        }
        m_receiver.pop();
        showNextTrafficReport();
        m_handlingDatagram = false;
    }
    // Once a drain rather than once a camera: a burst brings thousands.
    if (heard) {
        refreshStatus();
    }
}

void CCameraSetupDlg::listCamera(const CameraHeard& camera) {
    m_insertingCamera = true;
    const bool listed = m_cameras.insert(camera.row, camera.arrivalInterface).has_value();
    m_insertingCamera = false;
    if (!listed) {
        return; // listed already, or the list is full until the next scan
    }
    ++m_nCameraCount;
    // A row inserted above the selected camera moves it down: follow it,
    // leaving the form the user may be filling in as it is.
    m_nSelectedRow = selectedListRow();
}

void CCameraSetupDlg::refreshStatus() {
    const CameraTable& table = m_cameras.table();
    const std::optional<int> selected = selectedCamera();
    const std::string problem = selected ? m_cameras.problem(*selected) : std::string();
    const std::optional<int> shown =
        m_shown.filterText().isEmpty() ? std::nullopt : std::optional(m_shown.rowCount());
    const std::string line = statusLine(
        {.cameras = table.size(), .scanning = m_guardTimer.isActive(), .full = table.full()},
        problem, shown);
    const QString text = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    if (text == m_controls.status->text()) {
        return;
    }
    m_controls.status->setText(text);
    // A screen reader reads the label by its name, "Status", and this.
    m_controls.status->setAccessibleDescription(text);
}

void CCameraSetupDlg::showNextTrafficReport() {
    if (m_closing) {
        return;
    }
    // The box does not hold the window: cameras keep being listed, and the
    // messages that arrive meanwhile wait their turn.
    if (const std::optional<TrafficReport> report = m_session.nextReport()) {
        openMessage(this, report->text, [this] { trafficReportDismissed(); });
    }
}

void CCameraSetupDlg::trafficReportDismissed() {
    const bool rescan = m_session.reportDismissed(now());
    if (m_closing) {
        return;
    }
    if (rescan) {
        onRescan();
    }
    showNextTrafficReport();
}

void CCameraSetupDlg::done(int result) {
    m_closing = true;
    m_guardTimer.stop();
    // Whatever is open on top of the window closes with it, so that exec()
    // returns now rather than when the user would have dismissed it.
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->close();
    }
    for (QDialog* box : findChildren<QDialog*>()) {
        if (box->isVisible()) {
            box->done(QDialog::Rejected);
        }
    }
    QDialog::done(result);
}

void CCameraSetupDlg::contextMenuEvent(QContextMenuEvent* event) {
    const bool cameraSelected = selectedCamera().has_value();
    QMenu menu(this);
    QAction* openWebPage = menu.addAction(QStringLiteral("&Open Web Page"));
    QAction* copy = menu.addAction(QStringLiteral("&Copy"));
    copy->setShortcut(QKeySequence::Copy); // shown beside it: the list takes Ctrl+C too
    const QAction* exportList = menu.addAction(QStringLiteral("&Export List..."));
    QAction* batchChange = menu.addAction(QStringLiteral("&Batch Change..."));
    batchChange->setEnabled(m_shown.rowCount() > 0);
    menu.addSeparator();
    const QAction* about = menu.addAction(QStringLiteral("&About Netlark..."));
    openWebPage->setEnabled(cameraSelected);
    copy->setEnabled(cameraSelected);

    const QAction* chosen = menu.exec(event->globalPos());
    if (chosen == nullptr || m_closing) {
        return;
    }
    // Cameras go on being listed while the menu is open, and may have moved
    // the selected one to another row.
    const std::optional<int> selected = selectedCamera();
    if (chosen == openWebPage && selected) {
        openCameraWebPage(*selected);
    } else if (chosen == copy && selected) {
        copyCamera(*selected);
    } else if (chosen == exportList) {
        netlark::exportList(this, m_cameras.table());
    } else if (chosen == batchChange) {
        openBatchChange();
    } else if (chosen == about) {
        showAbout();
    }
}

std::optional<int> CCameraSetupDlg::selectedCamera() const {
    if (m_nSelectedRow && *m_nSelectedRow < m_cameras.table().size()) {
        return m_nSelectedRow;
    }
    return std::nullopt;
}

void CCameraSetupDlg::openCameraWebPage(int row) {
    const std::string url = webPageUrl(m_cameras.table().row(row));
    const QString text = QString::fromLatin1(url.data(), static_cast<qsizetype>(url.size()));
    if (!QDesktopServices::openUrl(QUrl(text))) {
        showMessage(this, QStringLiteral("No web browser could be started for %1").arg(text));
    }
}

void CCameraSetupDlg::copyCamera(int row) {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(clipboardLine(m_cameras.table().row(row))));
}

void CCameraSetupDlg::copySelectedCamera() {
    if (const std::optional<int> selected = selectedCamera()) {
        copyCamera(*selected);
    }
}

void CCameraSetupDlg::openBatchChange() {
    // The cameras as the list shows them: sorted and filtered.
    std::vector<int> shown;
    for (int row = 0; row < m_shown.rowCount(); ++row) {
        shown.push_back(tableRow(m_shown.index(row, COLUMN_SERIAL)));
    }
    const std::vector<SubnetAddress> localNetworks = m_readLocalNetworks();
    BatchChangeDlg dialog(batchSetup(m_cameras.table(), shown, selectedCamera(), localNetworks),
                          *this, {}, this);
    m_batchDialog = &dialog;
    dialog.exec();
    m_batchDialog = nullptr;
    // Cameras may have taken new addresses: list them afresh.
    if (!m_closing) {
        onRescan();
    }
}

bool CCameraSetupDlg::sendChange(const BatchJob& job) {
    return sendBatchChange(m_sender, job, m_hostMac);
}

bool CCameraSetupDlg::sendDiscovery() {
    return netlark::sendDiscoveryRequests(m_sender, m_hostMac);
}

void CCameraSetupDlg::requestContextMenu() {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
    const QPoint position = target->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, position, target->mapToGlobal(position));
    // A control without a menu of its own passes the request up to the window.
    QApplication::sendEvent(target, &request);
}

void CCameraSetupDlg::showAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CCameraSetupDlg::centreOnPrimaryScreen() {
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

} // namespace netlark
