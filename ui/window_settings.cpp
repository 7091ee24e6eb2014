/*
 * Keeps the list's keep-scanning flag and the window size in per-user QSettings, and placeWindow
 * sizes and centres a window from the remembered size, its minimum size hint and the primary
 * screen.
 */
#include "ui/window_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace netlark {

namespace {

const QString KEEP_SCANNING = QStringLiteral("list/keepScanning");
const QString WINDOW_SIZE = QStringLiteral("window/size");

} // namespace

WindowSettings::WindowSettings()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("netlark"),
                 QStringLiteral("netlark")) {}

bool WindowSettings::keepScanning() const {
    return m_settings.value(KEEP_SCANNING, false).toBool();
}

void WindowSettings::setKeepScanning(bool on) {
    m_settings.setValue(KEEP_SCANNING, on);
}

std::optional<QSize> WindowSettings::size() const {
    const QSize size = m_settings.value(WINDOW_SIZE).toSize();
    // A missing key converts to an invalid QSize, which becomes nullopt.
    return size.isValid() ? std::optional(size) : std::nullopt;
}

void WindowSettings::setSize(const QSize& size) {
    m_settings.setValue(WINDOW_SIZE, size);
}

void WindowSettings::placeWindow(QWidget& window) const {
    window.adjustSize();
    if (const std::optional<QSize> remembered = size()) {
        // The remembered size is never allowed below what the controls need.
        window.resize(remembered->expandedTo(window.minimumSizeHint()));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Fit to the screen, but the minimum wins: remembered 1600x900 on a 1280x720 area with a
        // 400x300 minimum gives 1280x720.
        window.resize(
            window.size().boundedTo(available.size()).expandedTo(window.minimumSizeHint()));
        window.move(available.center() - window.rect().center());
    }
}

void WindowSettings::forget() {
    // Afterwards the getters return their defaults again.
    m_settings.clear();
}

} // namespace netlark
