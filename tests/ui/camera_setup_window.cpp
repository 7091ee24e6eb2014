/*
 * Gives tests a user's handle on the camera setup dialog. Controls are found by object name, and a
 * missing name throws logic_error rather than returning null. The list, its model and the address
 * fields are read as a user sees them, and clicks and keys go in through QTest. A context menu or
 * modal dialog blocks in its own exec(), so answerMenu, answerBatchChange and answerAboutBox must
 * be set up with runWhen before the action that opens it. The queued callback then reads the popup
 * and closes it from inside that loop. answerAboutBox queues a menu answer choosing About, then an
 * answer for the About box.
 */
#include "camera_setup_window.h"

#include "run_when.h"
#include "ui/about_dlg.h"
#include "ui/batch_change_dlg.h"
#include "ui/camera_setup_dlg.h"
#include "ui/ip_address_field.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <stdexcept>
#include <string>

namespace netlark::testing {

// Empty when no widget has the focus; an octet's parent IpAddressField stands in for the octet
// itself.
QString focusedControl() {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return {};
    }
    if (qobject_cast<const IpAddressField*>(focused->parentWidget()) != nullptr) {
        return focused->parentWidget()->objectName();
    }
    return focused->objectName();
}

// Labels with no buddy are skipped; if two labels share a buddy, the one found later wins.
QMap<QString, QString> fieldLabels(const QWidget& window) {
    QMap<QString, QString> labelOf;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            labelOf[label->buddy()->objectName()] = label->text();
        }
    }
    return labelOf;
}

namespace {

// findChild searches all descendants by name, not only direct children.
template <typename Widget> Widget& child(const QObject& parent, const char* objectName) {
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(objectName));
    if (widget == nullptr) {
        throw std::logic_error(std::string("no control named ") + objectName);
    }
    return *widget;
}

} // namespace

QTreeView& CameraSetupWindow::list() const {
    return child<QTreeView>(m_dialog, "cameraList");
}

QAbstractItemModel& CameraSetupWindow::model() const {
    return *list().model();
}

QLineEdit& CameraSetupWindow::adminId() const {
    return child<QLineEdit>(m_dialog, "adminId");
}

QLineEdit& CameraSetupWindow::adminPassword() const {
    return child<QLineEdit>(m_dialog, "adminPassword");
}

IpAddressField& CameraSetupWindow::addressField(const char* objectName) const {
    return child<IpAddressField>(m_dialog, objectName);
}

QPushButton& CameraSetupWindow::button(const char* objectName) const {
    return child<QPushButton>(m_dialog, objectName);
}

QLabel& CameraSetupWindow::status() const {
    return child<QLabel>(m_dialog, "status");
}

// Linear search of column 0 only; the first match wins.
int CameraSetupWindow::rowOf(const QString& serial) const {
    for (int row = 0; row < model().rowCount(); ++row) {
        if (model().index(row, 0).data().toString() == serial) {
            return row;
        }
    }
    return -1;
}

QStringList CameraSetupWindow::rowTexts(int row) const {
    QStringList texts;
    for (int column = 0; column < model().columnCount(); ++column) {
        texts << model().index(row, column).data().toString();
    }
    return texts;
}

// Every QLineEdit inside the field, joined with dots; four blank octets give "...".
QString CameraSetupWindow::shown(const char* fieldName) const {
    QStringList octets;
    for (const QLineEdit* octet : addressField(fieldName).findChildren<QLineEdit*>()) {
        octets << octet->text();
    }
    return octets.join(QLatin1Char('.'));
}

void CameraSetupWindow::clickRow(int row) const {
    // The centre of the row's first cell; the row has to be visible for the click to land on it.
    const QRect cell = list().visualRect(model().index(row, 0));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, cell.center());
}

void CameraSetupWindow::typeCredentials(const QString& id, const QString& password) const {
    QTest::keyClicks(&adminId(), id);
    QTest::keyClicks(&adminPassword(), password);
}

void CameraSetupWindow::typeAddress(const char* fieldName, const QString& dotted) const {
    IpAddressField& field = addressField(fieldName);
    field.clear();
    // Focus goes to the first octet, and the clear first blanks the whole field.
    field.findChildren<QLineEdit*>().first()->setFocus(Qt::TabFocusReason);
    // The field moves from octet to octet as the user types, so the keys
    // follow the focus.
    QTest::keyClicks(nullptr, dotted);
}

void CameraSetupWindow::press(const char* buttonName) const {
    QTest::mouseClick(&button(buttonName), Qt::LeftButton);
}

void CameraSetupWindow::openContextMenu() const {
    // An arbitrary point inside the dialog, given in its coordinates and mapped to global ones.
    const QPoint inside(5, 5);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, m_dialog.mapToGlobal(inside));
    // sendEvent is synchronous: if the handler runs the menu's exec(), this call returns only
    // after the queued answer has closed it.
    QApplication::sendEvent(&m_dialog, &rightClick);
}

void CameraSetupWindow::answerMenu(MenuVisit& visit, const QString& choice) {
    // Runs once a QMenu is the active popup, inside the menu's own event loop.
    runWhen([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
            [&visit, choice] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QAction* chosen = nullptr;
                for (QAction* action : menu->actions()) {
                    if (action->isSeparator()) {
                        visit.entries << "-";
                        continue;
                    }
                    // Flags are appended in this order, e.g. "&Copy (disabled)"; an entry both
                    // disabled and checked gets both.
                    visit.entries << action->text() + (action->isEnabled() ? "" : " (disabled)") +
                                         (action->isChecked() ? " (checked)" : "");
                    // Only an enabled entry can be chosen; if two share the text, the later one
                    // is.
                    if (action->text() == choice && action->isEnabled()) {
                        chosen = action;
                    }
                }
                // Runs after the entries are read and before the click, so arrivals it causes
                // happen while the menu is still open.
                if (visit.whileOpen) {
                    visit.whileOpen();
                }
                // Without an enabled match the menu closes and nothing is triggered.
                if (chosen == nullptr) {
                    menu->close();
                    return;
                }
                // A click at the entry's centre triggers it as a user's click would.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            });
}

void CameraSetupWindow::answerBatchChange(const Ipv4Address& firstIp, const QString& id,
                                          const QString& password,
                                          std::function<void(BatchChangeDlg&)> applied) {
    runWhen([] { return qobject_cast<BatchChangeDlg*>(QApplication::activeModalWidget()); },
            [=] {
                auto& batch = *qobject_cast<BatchChangeDlg*>(QApplication::activeModalWidget());
                batch.findChild<IpAddressField*>("firstIp")->set(firstIp);
                batch.findChild<QLineEdit*>("adminId")->setText(id);
                batch.findChild<QLineEdit*>("adminPassword")->setText(password);
                QTest::mouseClick(batch.findChild<QPushButton*>("apply"), Qt::LeftButton);
                // Called after Apply, still inside the dialog's exec(), so the test can read or
                // close the dialog itself.
                applied(batch);
            });
}

void CameraSetupWindow::answerAboutBox(AboutVisit& visit) {
    // The menu answer is queued first because the menu opens before the About box.
    answerMenu(visit.menu, QStringLiteral("&About Netlark..."));
    runWhen([] { return qobject_cast<CAboutDlg*>(QApplication::activeModalWidget()) != nullptr; },
            [&visit] {
                auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
                visit.title = about->windowTitle();
                for (const QLabel* label : about->findChildren<QLabel*>()) {
                    visit.texts << label->text();
                }
                // The About box's first push button found is clicked to close it.
                QTest::mouseClick(about->findChild<QPushButton*>(), Qt::LeftButton);
            });
}

} // namespace netlark::testing
