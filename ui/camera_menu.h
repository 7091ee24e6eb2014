#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QContextMenuEvent;
class QWidget;

namespace netlark {

class Session;

/// The main window's context menu: Open Web Page, Copy, Export List, Batch
/// Change, Keep Scanning (checkable) and, after a separator, About. The
/// camera entries act on the
/// camera selected when the entry is chosen: cameras listed while the menu
/// was open may have moved it to another row.
class CameraMenu : public QObject {
    Q_OBJECT
public:
    /// `openBatchChange` opens the Batch Change dialog; `shownCount` is how
    /// many cameras the list shows.
    CameraMenu(QWidget& window, const Session& session, std::function<void()> openBatchChange,
               std::function<int()> shownCount);

    /// Shows the menu where `event` asks; returns once the chosen entry has
    /// done its work. `closing` tells whether the window went away meanwhile.
    void open(const QContextMenuEvent& event, const std::function<bool()>& closing);

    /// The selected camera's web page, in the desktop's browser.
    void openWebPage(int row);
    /// The selected camera on the clipboard, as one tab-separated line.
    void copySelectedCamera();

    /// The Keep Scanning entry: checked while the list keeps scanning.
    QAction& keepScanning() { return *m_keepScanning; }

private:
    void showAbout();

    QWidget& m_window;
    const Session& m_session;
    std::function<void()> m_openBatchChange;
    std::function<int()> m_shownCount;
    QAction* m_keepScanning = nullptr;
};

/// Shift+F10 asks the focused control of `window` for its context menu, as
/// the Menu key does; a control without a menu of its own passes the request
/// up to the window.
void requestContextMenu(QWidget& window);

} // namespace netlark
