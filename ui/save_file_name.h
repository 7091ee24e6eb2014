#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace netlark {

/// Asks the user where to save a file, in the desktop's save dialog, which
/// also asks before an existing file is replaced; `suggested` is the path
/// it starts with. Empty when the user cancelled.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                        const QString& filter);

/// Answers every askSaveFileName with `hook` instead of a dialog while it
/// lives, so tests never wait for a user.
class ScopedSaveFileNameHook {
public:
    using Hook = std::function<QString()>;

    explicit ScopedSaveFileNameHook(Hook hook);
    ~ScopedSaveFileNameHook();
    ScopedSaveFileNameHook(const ScopedSaveFileNameHook&) = delete;
    ScopedSaveFileNameHook& operator=(const ScopedSaveFileNameHook&) = delete;

private:
    Hook m_previous;
};

} // namespace netlark
