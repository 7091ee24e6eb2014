#include "bench/burst/message_box_count.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

namespace netlark::bench {

MessageBoxCount::MessageBoxCount() {
    QCoreApplication::instance()->installEventFilter(this);
}

MessageBoxCount::~MessageBoxCount() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool MessageBoxCount::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
        ++m_shown;
    }
    return false;
}

} // namespace netlark::bench
