#pragma once

#include "session/effects.h"
#include "session/session.h"
#include "ui/drain_pacer.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace netlark {

class CameraLink;

/// Drives the session on Qt's event loop: feeds it what the link receives
/// and the time its WakeAt effects ask for, does the link's effects, and
/// hands every other effect on as a signal for the windows to show. It
/// decides nothing.
class SessionDriver : public QObject {
    Q_OBJECT
public:
    SessionDriver(Session& session, CameraLink& link, QObject* parent = nullptr);
    /// Stops receiving before the driver goes away.
    ~SessionDriver() override;

    /// Opens the link and starts the run (the first scan included).
    void start();
    /// Ends the run at once: nothing more is received or woken.
    void stop();

    Session& session() { return m_session; }
    /// Does what the session asks; call after every call that feeds it.
    void applyEffects();

    static Session::TimePoint now();

signals:
    void rowListed(int row);
    /// The rows from `first` to `last` show other values, in place; or,
    /// without `valuesChanged`, only their cameras' presence changed.
    void rowsChanged(int first, int last, bool valuesChanged);
    void rowMoved(int from, int to);
    void listCleared();
    void selectionCleared();
    void messageRequested(const QString& text, effects::MessageSource source);
    void formFilled(const std::optional<NetworkSettings>& addresses);
    void rescanEnabled(bool enabled);
    void changeEnabled(bool enabled);
    void statusChanged(const QString& text);
    void jobResult(std::size_t job, BatchResult result);
    void batchEnded();
    void batchClosing();

private:
    void wakeFromReceiver();
    void drain();
    void apply(const Effect& effect);
    /// Tells the views of the rows changed since the last call.
    void flushChangedRows();

    Session& m_session;
    CameraLink& m_link;
    DrainPacer m_drainPacer;
    QTimer m_wakeTimer;
    bool m_applying = false;
    bool m_stopped = false;
    /// While a drain runs, the status line shows only its last text, once the
    /// drain is over: a label laid out again for every camera of a burst
    /// would cost the window more than listing them.
    bool m_draining = false;
    std::optional<QString> m_statusDuringDrain;
    /// Rows changed one after another, in the same way (a round's end marks
    /// many cameras at once), are told in one range.
    struct ChangedRows {
        int first = 0;
        int last = 0;
        bool valuesChanged = true;
    };
    std::optional<ChangedRows> m_changedRows;
};

} // namespace netlark
