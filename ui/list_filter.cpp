/*
 * Connects the filter field to the list. The field's text changes are passed on as changed, and a
 * Find shortcut on the window focuses the field and selects its text. An event filter on the field
 * takes Down, Return, Enter and Escape before the field itself sees them. Down and Return hand
 * focus to the list's first shown row. Escape clears the text first, and only on an already empty
 * field does it go back to the list.
 */
#include "ui/list_filter.h"

#include "cameras/camera_text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeView>

namespace netlark {

ListFilter::ListFilter(QWidget& window, QLineEdit& field, QTreeView& list)
    : QObject(&window), m_field(field), m_list(list) {
    connect(&field, &QLineEdit::textChanged, this, &ListFilter::changed);
    field.installEventFilter(this);
    // The shortcut belongs to the window, so it fires from any widget inside it.
    connect(new QShortcut(QKeySequence::Find, &window), &QShortcut::activated, this,
            &ListFilter::focusField);
}

void ListFilter::focusField() {
    m_field.setFocus(Qt::ShortcutFocusReason);
    m_field.selectAll();
}

bool ListFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_field && event->type() == QEvent::KeyPress) {
        return keyPressed(static_cast<const QKeyEvent*>(event)->key());
    }
    return QObject::eventFilter(watched, event);
}

bool ListFilter::keyPressed(int key) {
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return here means "to the list", never "close the window".
        focusFirstShownRow();
        return true;
    case Qt::Key_Escape:
        if (!m_field.text().isEmpty()) {
            m_field.clear();
        } else {
            m_list.setFocus(Qt::OtherFocusReason);
        }
        return true;
    default:
        return false;
    }
}

void ListFilter::focusFirstShownRow() {
    m_list.setFocus(Qt::OtherFocusReason);
    // The view's model may be filtered, so row 0 is the first camera shown; when nothing is shown,
    // only the focus moves.
    if (const QAbstractItemModel* shown = m_list.model(); shown->rowCount() > 0) {
        m_list.setCurrentIndex(shown->index(0, COLUMN_SERIAL));
    }
}

} // namespace netlark
