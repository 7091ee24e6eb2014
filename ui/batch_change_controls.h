#pragma once

class QAbstractItemModel;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace netlark {

class IpAddressField;

/// The controls of the Batch Change dialog, created in the order the Tab key
/// visits them: the first IP address and the choice to keep each camera's,
/// the other three address fields, the ID and password, the camera table,
/// Apply and Close. The summary line under the table takes no tab stop.
struct BatchChangeControls {
    IpAddressField* firstIp = nullptr;
    QCheckBox* keepAddresses = nullptr;
    IpAddressField* subnetMask = nullptr;
    IpAddressField* gateway = nullptr;
    IpAddressField* dns = nullptr;
    QLineEdit* adminId = nullptr;
    QLineEdit* adminPassword = nullptr;
    QTableView* cameraTable = nullptr;
    QLabel* summary = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* close = nullptr;
};

/// Creates the controls in `dialog`, the table showing `cameras`, and lays
/// them out.
BatchChangeControls createBatchChangeControls(QDialog& dialog, QAbstractItemModel& cameras);

} // namespace netlark
