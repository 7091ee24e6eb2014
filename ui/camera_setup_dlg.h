#pragma once

#include "session/session.h"
#include "ui/camera_setup_controls.h"
#include "ui/camera_sort_model.h"
#include "ui/camera_table_model.h"
#include "ui/session_driver.h"
#include "ui/window_settings.h"

#include <QDialog>
#include <QIcon>
#include <optional>
#include <string>

namespace netlark {

class BatchChangeDlg;
class CameraLink;
class CameraMenu;

/// The main window: the camera list, the form and the buttons. It builds
/// its controls, forwards what the user does to the session, and shows what
/// the session answers; the run itself is the session's, over `link`.
class CCameraSetupDlg : public QDialog {
    Q_OBJECT
public:
    /// Builds the window; nothing is opened or sent until start().
    explicit CCameraSetupDlg(CameraLink& link, Session::Options options = {},
                             QWidget* parent = nullptr);
    ~CCameraSetupDlg() override;

    /// Starts the run: opens the link and sends the first scan. A step that
    /// fails shows its message and leaves the later steps undone.
    void start();

    /// Closing the window ends the run at once, also while a message, a
    /// menu or a dialog is open on top of it.
    void done(int result) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setUpList();
    void connectSession();
    void onRescan();
    void onChangeNetwork();
    void onSelectionChanged();
    void fillForm(const std::optional<NetworkSettings>& addresses);
    void refreshAdminFields();
    void showMessage(const QString& text, effects::MessageSource source);
    void showStatus(const QString& text);
    /// The table row of the row the list has selected; nullopt when none.
    std::optional<int> selectedListRow() const;
    int tableRow(const QModelIndex& listIndex) const;
    void keepSelectionInView();
    void filterChanged(const QString& text);
    void openBatchChange();
    void keepScanning(bool on);
    void watchFormEdits();

    Session m_session;
    SessionDriver m_driver;
    WindowSettings m_settings;
    CameraSetupControls m_controls;
    CameraTableModel m_cameras;
    CameraSortModel m_shown;
    CameraMenu* m_menu = nullptr;
    QIcon m_hIcon;
    std::string m_strAdminId;
    std::string m_strAdminPassword;
    /// Open while the user changes a batch of cameras.
    BatchChangeDlg* m_batchDialog = nullptr;
    bool m_closing = false;
};

} // namespace netlark
