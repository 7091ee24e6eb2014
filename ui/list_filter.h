#pragma once

#include <QObject>

class QLineEdit;
class QTreeView;
class QWidget;

namespace netlark {

/// The filter field above the list and its keys. Ctrl+F anywhere in
/// `window` goes to it; typing narrows the list; Down or Return moves to the
/// first camera shown; Escape empties the field, or when it is empty goes
/// back to the list. Neither key reaches the window, so neither closes it.
class ListFilter : public QObject {
    Q_OBJECT
public:
    ListFilter(QWidget& window, QLineEdit& field, QTreeView& list);

signals:
    /// The filter text has changed.
    void changed(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusField();
    /// True when the key was the field's own.
    bool keyPressed(int key);
    void focusFirstShownRow();

    QLineEdit& m_field;
    QTreeView& m_list;
};

} // namespace netlark
