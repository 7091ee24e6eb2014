/*
 * Runs the main window's context menu and carries out its entries. open() builds a fresh QMenu on
 * each call, runs it modally, then reads the session's selection again before acting on the entry
 * chosen. The checkable Keep Scanning action is built once, owned by this object and added to
 * every menu, so its checked state lasts from one menu to the next. requestContextMenu() raises a
 * keyboard context-menu request on the focused control.
 */
#include "ui/camera_menu.h"

#include "cameras/camera_details.h"
#include "session/session.h"
#include "ui/about_dlg.h"
#include "ui/latin1.h"
#include "ui/list_export.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

namespace netlark {

CameraMenu::CameraMenu(QWidget& window, const Session& session,
                       std::function<void()> openBatchChange, std::function<int()> shownCount)
    : QObject(&window), m_window(window), m_session(session),
      m_openBatchChange(std::move(openBatchChange)), m_shownCount(std::move(shownCount)),
      m_keepScanning(new QAction(QStringLiteral("&Keep Scanning"), this)) {
    m_keepScanning->setCheckable(true);
}

void CameraMenu::open(const QContextMenuEvent& event, const std::function<bool()>& closing) {
    const bool cameraSelected = m_session.selected().has_value();
    QMenu menu(&m_window);
    QAction* openWebPage = menu.addAction(QStringLiteral("&Open Web Page"));
    QAction* copy = menu.addAction(QStringLiteral("&Copy"));
    copy->setShortcut(QKeySequence::Copy); // shown beside it: the list takes Ctrl+C too
    const QAction* exportList = menu.addAction(QStringLiteral("&Export List..."));
    QAction* batchChange = menu.addAction(QStringLiteral("&Batch Change..."));
    // Asked each time the menu opens, so Batch Change is enabled only while the list shows at
    // least one camera.
    batchChange->setEnabled(m_shownCount() > 0);
    menu.addAction(m_keepScanning); // Qt checks it; the window hears it toggled
    menu.addSeparator();
    const QAction* about = menu.addAction(QStringLiteral("&About Netlark..."));
    openWebPage->setEnabled(cameraSelected);
    copy->setEnabled(cameraSelected);

    // exec() runs an event loop until the menu closes and returns nullptr when it was dismissed;
    // the window may close meanwhile, and then no entry is carried out.
    const QAction* chosen = menu.exec(event.globalPos());
    if (chosen == nullptr || closing()) {
        return;
    }
    // Read again after exec(): cameras listed while the menu was open may have moved the selection
    // to another row.
    const std::optional<int> selected = m_session.selected();
    if (chosen == openWebPage && selected) {
        this->openWebPage(*selected);
    } else if (chosen == copy) {
        copySelectedCamera();
    } else if (chosen == exportList) {
        netlark::exportList(&m_window, m_session.table());
    } else if (chosen == batchChange) {
        m_openBatchChange();
    } else if (chosen == about) {
        showAbout();
    }
}

void CameraMenu::openWebPage(int row) {
    const QString url = latin1(webPageUrl(m_session.table().camera(row)));
    // openUrl() returns false when no handler could be started, and the user is told so with the
    // address.
    if (!QDesktopServices::openUrl(QUrl(url))) {
        showMessage(&m_window, QStringLiteral("No web browser could be started for %1").arg(url));
    }
}

void CameraMenu::copySelectedCamera() {
    if (const std::optional<int> selected = m_session.selected()) {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(clipboardLine(m_session.table().camera(*selected))));
    }
}

void requestContextMenu(QWidget& window) {
    // With no focused control the window itself receives the request.
    QWidget* target =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
    // A keyboard request has no mouse position, so the menu is placed at the centre of the target
    // control.
    const QPoint position = target->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, position, target->mapToGlobal(position));
    QApplication::sendEvent(target, &request);
}

void CameraMenu::showAbout() {
    CAboutDlg about(&m_window);
    about.exec();
}

} // namespace netlark
