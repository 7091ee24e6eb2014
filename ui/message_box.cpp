#include "ui/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

namespace netlark {

namespace {

ScopedMessageHook::Hook& messageHook() {
    static ScopedMessageHook::Hook hook;
    return hook;
}

QString messageText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// On the heap and deleted on close: if the parent goes away while the box
// is open, the box goes with it.
QMessageBox* newMessageBox(QWidget* parent, const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), message,
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

void showMessage(QWidget* parent, std::string_view text) {
    showMessage(parent, messageText(text));
}

void showMessage(QWidget* parent, const QString& message) {
    if (messageHook()) {
        messageHook()(parent, message);
        return;
    }
    // exec() still returns safely when the box goes away with its parent.
    QPointer box = newMessageBox(parent, message);
    box->exec();
}

void openMessage(QWidget* parent, const QString& message, std::function<void()> dismissed) {
    if (messageHook()) {
        messageHook()(parent, message);
        dismissed();
        return;
    }
    QMessageBox* box = newMessageBox(parent, message);
    QObject::connect(box, &QDialog::finished, box, std::move(dismissed));
    box->open();
}

void moveOpenMessages(QWidget& from, QWidget& to) {
    for (QMessageBox* box : from.findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        if (box->isVisible()) {
            box->setParent(&to, box->windowFlags());
            box->open();
        }
    }
}

ScopedMessageHook::ScopedMessageHook(Hook hook) : m_previous(std::move(messageHook())) {
    messageHook() = std::move(hook);
}

ScopedMessageHook::~ScopedMessageHook() {
    messageHook() = std::move(m_previous);
}

} // namespace netlark
