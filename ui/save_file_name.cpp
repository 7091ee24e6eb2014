/*
 * Keeps one process-wide hook that, when set, answers askSaveFileName in place of the file dialog.
 * ScopedSaveFileNameHook installs it and puts the previous hook back when destroyed, so nested
 * scopes unwind in order.
 */
#include "ui/save_file_name.h"

#include <QFileDialog>

namespace netlark {

namespace {

ScopedSaveFileNameHook::Hook& saveFileNameHook() {
    static ScopedSaveFileNameHook::Hook hook;
    return hook;
}

} // namespace

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                        const QString& filter) {
    if (saveFileNameHook()) {
        return saveFileNameHook()();
    }
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

ScopedSaveFileNameHook::ScopedSaveFileNameHook(Hook hook)
    : m_previous(std::move(saveFileNameHook())) {
    saveFileNameHook() = std::move(hook);
}

ScopedSaveFileNameHook::~ScopedSaveFileNameHook() {
    saveFileNameHook() = std::move(m_previous);
}

} // namespace netlark
