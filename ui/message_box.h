#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QWidget;

namespace netlark {

/// Shows one of Netlark's messages and returns when the user has dismissed it:
/// a box with the warning icon and one OK button, captioned with the
/// application's name and modal to `parent`.
void showMessage(QWidget* parent, std::string_view text);
/// The same for a text that is already a QString: a file's name, a reason
/// the system gave.
void showMessage(QWidget* parent, const QString& text);

/// Opens the same box modal to `parent` and returns at once; `dismissed`
/// runs when it closes, whether the user or the program closed it. A box
/// deleted with its parent does not close: see moveOpenMessages().
/// For messages the network causes: the window goes on listing cameras
/// while the box shows.
void openMessage(QWidget* parent, const QString& text, std::function<void()> dismissed);

/// Moves the boxes openMessage() opened over `from` that are still open to
/// `to`, open there as before: `from` is about to go, and a box that went
/// with it would neither be read nor report that it closed.
void moveOpenMessages(QWidget& from, QWidget& to);

/// Routes every showMessage and openMessage to `hook` instead of a box while
/// it lives, so tests can record the messages; the hook returning counts as
/// the user dismissing the message.
class ScopedMessageHook {
public:
    using Hook = std::function<void(QWidget* parent, const QString& text)>;

    explicit ScopedMessageHook(Hook hook);
    ~ScopedMessageHook();
    ScopedMessageHook(const ScopedMessageHook&) = delete;
    ScopedMessageHook& operator=(const ScopedMessageHook&) = delete;

private:
    Hook m_previous;
};

} // namespace netlark
