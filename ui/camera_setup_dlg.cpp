/*
 * The main window: it builds the controls, the models and the menu, hands each user action to the
 * session and shows what the session reports back. Every call into m_session is followed by
 * m_driver.applyEffects(), and the driver's signals, connected in connectSession(), update the
 * table model, the buttons, the form, the status line and the messages. m_cameras mirrors the
 * session's table, m_shown sorts and filters it for the list, and tableRow() maps a list index
 * back to a table row. The constructor does the setup and start() begins the run; done() sets
 * m_closing, stops the driver and closes whatever is open on top of the window.
 */
#include "ui/camera_setup_dlg.h"

#include "cameras/camera_text.h"
#include "ui/app_icon.h"
#include "ui/batch_change_dlg.h"
#include "ui/camera_menu.h"
#include "ui/form_fields.h"
#include "ui/ip_address_field.h"
#include "ui/latin1.h"
#include "ui/list_filter.h"
#include "ui/message_box.h"
#include "ui/repaint_pacer.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

namespace netlark {

// Members are built in declaration order: the driver needs the session, and the sort model needs
// the table model and the session, so reordering the fields in the header would hand them objects
// not yet built.
CCameraSetupDlg::CCameraSetupDlg(CameraLink& link, Session::Options options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_session(options), m_driver(m_session, link), m_controls(createCameraSetupControls(*this)),
      m_cameras(m_session), m_shown(m_cameras, m_session), m_hIcon(applicationIcon()) {
    setWindowTitle(QStringLiteral("New_Netlark(V2.04)"));
    setWindowIcon(m_hIcon);
    refreshAdminFields();
    m_controls.change->setEnabled(false); // until a camera is selected
    setUpList();
    connectSession();
    connect(m_controls.rescan, &QPushButton::clicked, this, &CCameraSetupDlg::onRescan);
    connect(m_controls.change, &QPushButton::clicked, this, &CCameraSetupDlg::onChangeNetwork);
    connect(m_controls.exit, &QPushButton::clicked, this, &QDialog::accept);
    // Shift+F10 asks the focused control for its context menu, as the Menu key does.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { requestContextMenu(*this); });
    // Created after setUpList(), whose double-click and Ctrl+C handlers call into m_menu; they run
    // only once events arrive, by which time it is set. shownCount counts the list's rows after
    // the filter.
    m_menu = new CameraMenu(
        *this, m_session, [this] { openBatchChange(); }, [this] { return m_shown.rowCount(); });
    // The saved state is applied before toggled is connected, so restoring it neither writes the
    // setting back nor calls into the session while the window is being built.
    m_menu->keepScanning().setChecked(m_settings.keepScanning());
    connect(&m_menu->keepScanning(), &QAction::toggled, this, &CCameraSetupDlg::keepScanning);
    watchFormEdits();
    setSizeGripEnabled(true);
    m_settings.placeWindow(*this);
}

CCameraSetupDlg::~CCameraSetupDlg() {
    // Stops the driver also when the window is destroyed without going through done().
    m_driver.stop();
}

void CCameraSetupDlg::start() {
    // The session is told to keep scanning before the driver starts.
    if (m_settings.keepScanning()) {
        m_session.keepScanning(true, SessionDriver::now());
    }
    m_driver.start();
}

void CCameraSetupDlg::keepScanning(bool on) {
    m_settings.setKeepScanning(on);
    m_session.keepScanning(on, SessionDriver::now());
    m_driver.applyEffects();
}

void CCameraSetupDlg::watchFormEdits() {
    // Once the user types in the form, a camera that announces new settings
    // no longer refills it.
    const auto edited = [this] { m_session.formEdited(); };
    // textEdited fires only on the user's typing, not on setText(), so fillForm() and
    // refreshAdminFields() do not count as edits.
    for (QLineEdit* field : {m_controls.adminId, m_controls.adminPassword}) {
        connect(field, &QLineEdit::textEdited, this, edited);
    }
    for (IpAddressField* field :
         {m_controls.ipAddress, m_controls.gateway, m_controls.subnetMask, m_controls.dns}) {
        connect(field, &IpAddressField::edited, this, edited);
    }
}

void CCameraSetupDlg::setUpList() {
    QTreeView& list = *m_controls.cameraList;
    list.setModel(&m_shown);
    // A click on a header sorts by that column, a second one the other way.
    list.setSortingEnabled(true);
    // The serial order is the model's own row order, which CameraSortModel compares directly.
    list.sortByColumn(COLUMN_SERIAL, Qt::AscendingOrder);
    // After a re-sort the selected camera may have moved out of sight; this scrolls it back into
    // view.
    connect(list.header(), &QHeaderView::sortIndicatorChanged, this,
            &CCameraSetupDlg::keepSelectionInView);
    auto* pacer = new RepaintPacer(list);
    connect(&m_cameras, &QAbstractItemModel::rowsInserted, pacer, &RepaintPacer::contentChanged);
    list.setColumnWidth(COLUMN_SERIAL, 125);
    list.setColumnWidth(COLUMN_MAC, 135);
    list.setColumnWidth(COLUMN_IP, 135);
    // The hidden columns stay in the model; only the list leaves them out.
    for (int column = COLUMN_GATEWAY; column < CAMERA_COLUMN_COUNT; ++column) {
        list.setColumnHidden(column, true);
    }
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CCameraSetupDlg::onSelectionChanged);
    connect(&list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { m_menu->openWebPage(tableRow(index)); });
    connect(new ListFilter(*this, *m_controls.filter, list), &ListFilter::changed, this,
            &CCameraSetupDlg::filterChanged);
    // Qt::WidgetShortcut limits Ctrl+C to the list having focus, the same key the menu shows
    // beside Copy.
    new QShortcut(
        QKeySequence::Copy, &list, this, [this] { m_menu->copySelectedCamera(); },
        Qt::WidgetShortcut);
}

void CCameraSetupDlg::connectSession() {
    connect(&m_driver, &SessionDriver::rowListed, &m_cameras, &CameraTableModel::rowListed);
    connect(&m_driver, &SessionDriver::rowsChanged, &m_cameras, &CameraTableModel::rowsChanged);
    connect(&m_driver, &SessionDriver::rowMoved, &m_cameras, &CameraTableModel::rowMoved);
    // The current row goes too: a list whose current row is filtered out
    // would make the next one current and select it.
    connect(&m_driver, &SessionDriver::selectionCleared, this,
            [this] { m_controls.cameraList->selectionModel()->clear(); });
    // A cleared list also goes back to its first order, ascending by serial number.
    connect(&m_driver, &SessionDriver::listCleared, this, [this] {
        m_cameras.listCleared();
        m_controls.cameraList->sortByColumn(COLUMN_SERIAL, Qt::AscendingOrder);
    });
    connect(&m_driver, &SessionDriver::formFilled, this, &CCameraSetupDlg::fillForm);
    connect(&m_driver, &SessionDriver::rescanEnabled, m_controls.rescan, &QWidget::setEnabled);
    connect(&m_driver, &SessionDriver::changeEnabled, m_controls.change, &QWidget::setEnabled);
    connect(&m_driver, &SessionDriver::statusChanged, this, &CCameraSetupDlg::showStatus);
    connect(&m_driver, &SessionDriver::messageRequested, this, &CCameraSetupDlg::showMessage);
}

void CCameraSetupDlg::onRescan() {
    m_session.rescan();
    m_driver.applyEffects();
}

void CCameraSetupDlg::onChangeNetwork() {
    // The typed ID and password are kept in members until the next fillForm() clears them.
    m_strAdminId = latin1Bytes(m_controls.adminId->text());
    m_strAdminPassword = latin1Bytes(m_controls.adminPassword->text());
    m_session.change({m_strAdminId, m_strAdminPassword, m_controls.ipAddress->read(),
                      m_controls.gateway->read(), m_controls.subnetMask->read(),
                      m_controls.dns->read()});
    m_driver.applyEffects();
}

void CCameraSetupDlg::onSelectionChanged() {
    // selectedListRow() gives the table row, not the list row, so sorting and filtering do not
    // reach the session.
    m_session.select(selectedListRow());
    m_driver.applyEffects();
}

void CCameraSetupDlg::fillForm(const std::optional<NetworkSettings>& addresses) {
    // With no settings every field is given nullopt.
    showAddress(*m_controls.ipAddress, addresses ? std::optional(addresses->ip) : std::nullopt);
    showAddress(*m_controls.gateway, addresses ? std::optional(addresses->gateway) : std::nullopt);
    showAddress(*m_controls.subnetMask,
                addresses ? std::optional(addresses->subnetMask) : std::nullopt);
    showAddress(*m_controls.dns, addresses ? std::optional(addresses->dns) : std::nullopt);
    // The ID and password are typed again for every camera.
    m_strAdminId.clear();
    m_strAdminPassword.clear();
    refreshAdminFields();
}

void CCameraSetupDlg::refreshAdminFields() {
    m_controls.adminId->setText(QString::fromStdString(m_strAdminId));
    m_controls.adminPassword->setText(QString::fromStdString(m_strAdminPassword));
}

void CCameraSetupDlg::showMessage(const QString& text, effects::MessageSource source) {
    // Once the window is closing no new message opens.
    if (m_closing) {
        return;
    }
    // On top of the Batch Change dialog while it is open, else the window.
    QWidget* parent = m_batchDialog != nullptr ? static_cast<QWidget*>(m_batchDialog) : this;
    // When the message is closed the session hears which source it came from.
    openMessage(parent, text, [this, source] {
        m_session.messageClosed(source, SessionDriver::now());
        m_driver.applyEffects();
    });
}

void CCameraSetupDlg::showStatus(const QString& text) {
    m_controls.status->setText(text);
    // A screen reader reads the label by its name, "Status", and this.
    m_controls.status->setAccessibleDescription(text);
}

std::optional<int> CCameraSetupDlg::selectedListRow() const {
    // The list allows a single selection, so at most one row comes back; the first is taken.
    const QModelIndexList rows = m_controls.cameraList->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return tableRow(rows.first());
}

int CCameraSetupDlg::tableRow(const QModelIndex& listIndex) const {
    // The proxy row mapped back to the row of m_cameras, which the session's table uses as its
    // row.
    return m_shown.mapToSource(listIndex).row();
}

void CCameraSetupDlg::keepSelectionInView() {
    if (const std::optional<int> selected = m_session.selected()) {
        m_controls.cameraList->scrollTo(m_shown.mapFromSource(m_cameras.index(*selected, 0)));
    }
}

void CCameraSetupDlg::filterChanged(const QString& text) {
    // The selection a filter hides is cleared before the rows go, so that
    // the list does not move it to another camera.
    m_session.setFilter(latin1Bytes(text));
    // The session filters first and applyEffects() may clear the selection; only then does the
    // proxy choose its rows again, and the selected camera is scrolled into view after the rows
    // have shifted.
    m_driver.applyEffects();
    m_shown.filterChanged();
    keepSelectionInView();
}

void CCameraSetupDlg::done(int result) {
    // Set first, so showMessage() and the menu's closing check already see it during the closes
    // below.
    m_closing = true;
    m_driver.stop();
    // The size is saved before the window goes.
    m_settings.setSize(size());
    // Whatever is open on top of the window closes with it, so that exec()
    // returns now rather than when the user would have dismissed it.
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->close();
    }
    // findChildren() searches all descendants, so message boxes opened on top of the Batch Change
    // dialog are closed as well as the dialog itself.
    for (QDialog* box : findChildren<QDialog*>()) {
        if (box->isVisible()) {
            box->done(QDialog::Rejected);
        }
    }
    QDialog::done(result);
}

void CCameraSetupDlg::contextMenuEvent(QContextMenuEvent* event) {
    m_menu->open(*event, [this] { return m_closing; });
}

void CCameraSetupDlg::openBatchChange() {
    // The cameras as the list shows them: sorted and filtered.
    std::vector<int> shown;
    // One table row per shown row, in the order the list shows them; the column of the index only
    // serves to reach the row.
    for (int row = 0; row < m_shown.rowCount(); ++row) {
        shown.push_back(tableRow(m_shown.index(row, COLUMN_SERIAL)));
    }
    // The dialog is modal and lives on the stack; while it is open, messages open on top of it.
    BatchChangeDlg dialog(m_driver, m_session.openBatch(shown), this);
    m_batchDialog = &dialog;
    dialog.exec();
    // Cleared before the dialog is destroyed at the end of this method.
    m_batchDialog = nullptr;
    if (!m_closing) {
        // Messages still open on the dialog move to the main window, unless the window is closing.
        moveOpenMessages(dialog, *this);
    }
    // The batch is dropped whether the dialog ended by itself or because the window closed.
    m_session.dropBatch(SessionDriver::now());
    m_driver.applyEffects();
}

} // namespace netlark
