#pragma once

#include <QSettings>

class QWidget;
#include <QSize>
#include <optional>

namespace netlark {

/// What the main window remembers across starts, in the user's
/// configuration folder ($XDG_CONFIG_HOME/netlark/netlark.conf): whether the
/// list keeps scanning, and the size the user gave the window.
class WindowSettings {
public:
    WindowSettings();

    bool keepScanning() const;
    void setKeepScanning(bool on);

    /// Nullopt until the user has resized the window.
    std::optional<QSize> size() const;
    void setSize(const QSize& size);

    /// Gives `window` the size it was given last, or the size its controls
    /// need, and centres it on the primary screen.
    void placeWindow(QWidget& window) const;

    /// Forgets all of it, as before the first start.
    void forget();

private:
    QSettings m_settings;
};

} // namespace netlark
