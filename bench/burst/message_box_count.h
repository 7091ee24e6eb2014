#pragma once

#include <QObject>

namespace netlark::bench {

/// Counts the message boxes the application shows while it lives: a filter
/// on every event of the application, so none is missed however briefly it
/// shows.
class MessageBoxCount : public QObject {
public:
    MessageBoxCount();
    ~MessageBoxCount() override;
    MessageBoxCount(const MessageBoxCount&) = delete;
    MessageBoxCount& operator=(const MessageBoxCount&) = delete;

    int shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_shown = 0;
};

} // namespace netlark::bench
