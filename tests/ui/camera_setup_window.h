#pragma once

#include "protocol/addresses.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace netlark {

class BatchChangeDlg;
class CCameraSetupDlg;
class IpAddressField;

namespace testing {

/// Each labelled field of `window` by object name, with the text of the
/// label that names it for screen readers (its buddy).
QMap<QString, QString> fieldLabels(const QWidget& window);

/// The object name of the control that has the focus; an address field's
/// octets answer with the field's name.
QString focusedControl();

/// The main window as a test drives it: its controls found by object name,
/// and the few things a user does with them.
class CameraSetupWindow {
public:
    explicit CameraSetupWindow(CCameraSetupDlg& dialog) : m_dialog(dialog) {}

    QTreeView& list() const;
    QAbstractItemModel& model() const;
    QLineEdit& adminId() const;
    QLineEdit& adminPassword() const;
    IpAddressField& addressField(const char* objectName) const;
    QPushButton& button(const char* objectName) const;
    QLabel& status() const;

    /// The row of the camera with this serial; -1 when it is not listed.
    int rowOf(const QString& serial) const;
    /// The texts of one listed camera, column by column.
    QStringList rowTexts(int row) const;
    /// What an address field shows, octet by octet: "10.0.0.5", "..." when blank.
    QString shown(const char* fieldName) const;

    /// Selects a row the way a user does, with a click.
    void clickRow(int row) const;
    void typeCredentials(const QString& id, const QString& password) const;
    /// Types a dotted address into a blanked address field, key by key.
    void typeAddress(const char* fieldName, const QString& dotted) const;
    void press(const char* buttonName) const;

    /// Asks for the window's context menu with a right click, and returns
    /// once it has closed and its entry has done its work.
    void openContextMenu() const;

    /// The entries a context menu showed, in order: "-" for a separator, and
    /// " (disabled)" after the text of an entry that could not be chosen.
    struct MenuVisit {
        QStringList entries;
        /// Runs while the menu is open, before the choice: what happens
        /// behind the menu while the user reads it.
        std::function<void()> whileOpen;
    };
    /// Readies the answer to the next context menu, for while its own exec()
    /// runs: its entries are read into `visit`, and the entry `choice` is
    /// clicked; the menu closes without a choice when there is no such entry.
    static void answerMenu(MenuVisit& visit, const QString& choice);

    /// Readies the answer to the next Batch Change dialog, for while its own
    /// exec() runs: the cameras are given addresses from `firstIp` with one ID
    /// and password, Apply is pressed, and `applied` goes on with the dialog.
    static void answerBatchChange(const Ipv4Address& firstIp, const QString& id,
                                  const QString& password,
                                  std::function<void(BatchChangeDlg&)> applied);

    /// What the context menu and the About box showed.
    struct AboutVisit {
        MenuVisit menu;
        QString title;
        QStringList texts;
    };
    /// Readies the answers to the next context menu and About box: About is
    /// chosen, and the box is read into `visit` and closed with OK.
    static void answerAboutBox(AboutVisit& visit);

private:
    CCameraSetupDlg& m_dialog;
};

} // namespace testing
} // namespace netlark
