#pragma once

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace netlark {

class IpAddressField;

/// The controls of the main window, laid out in the window. They are created
/// in the order the Tab key visits them: the list, the ID and password, the
/// IP, gateway and subnet mask fields, Rescan, Change, Exit, and last the DNS
/// field (which sits above the buttons but is reached after them). The status
/// line under the list takes no tab stop.
struct CameraSetupControls {
    QTreeView* cameraList = nullptr;
    QLineEdit* adminId = nullptr;
    QLineEdit* adminPassword = nullptr;
    IpAddressField* ipAddress = nullptr;
    IpAddressField* gateway = nullptr;
    IpAddressField* subnetMask = nullptr;
    QPushButton* rescan = nullptr;
    QPushButton* change = nullptr;
    QPushButton* exit = nullptr;
    IpAddressField* dns = nullptr;
    QLabel* status = nullptr;
    /// Above the list; reached with Ctrl+F, not the Tab key.
    QLineEdit* filter = nullptr;
};

/// Creates the controls in `dialog` and lays them out: the dialog is no
/// smaller than they need, and the list takes any room beyond.
CameraSetupControls createCameraSetupControls(QDialog& dialog);

} // namespace netlark
