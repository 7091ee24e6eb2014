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
    void rowChanged(int row);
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

    Session& m_session;
    CameraLink& m_link;
    DrainPacer m_drainPacer;
    QTimer m_wakeTimer;
    bool m_applying = false;
    bool m_stopped = false;
};

} // namespace netlark
