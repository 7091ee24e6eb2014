#include "ui/session_driver.h"

#include "link/camera_link.h"
#include "session/overloaded.h"
#include "ui/latin1.h"

#include <QElapsedTimer>
#include <algorithm>
#include <utility>

namespace netlark {

namespace {

/// The pause between drains grows with the list, since the list lays out
/// every row again after each drain; it is capped so that the receiver's
/// ring still holds what a gigabit link brings in meanwhile.
constexpr std::chrono::nanoseconds DRAIN_PAUSE_PER_ROW{1000};
constexpr std::chrono::nanoseconds MAX_DRAIN_PAUSE{std::chrono::milliseconds(10)};
/// A drain hands events to the session for at most this long; if more wait,
/// the event loop turns (the window repaints and takes input) before the
/// next. Cameras that answer faster than they can be listed would otherwise
/// hold the window for as long as they keep answering, and a round in which
/// thousands of cameras announce new settings would hold it past what a user
/// notices.
constexpr std::chrono::milliseconds DRAIN_BUDGET{20};

} // namespace

SessionDriver::SessionDriver(Session& session, CameraLink& link, QObject* parent)
    : QObject(parent), m_session(session), m_link(link),
      m_drainPacer([this] { drain(); },
                   [this] {
                       return std::min(m_session.table().size() * DRAIN_PAUSE_PER_ROW,
                                       MAX_DRAIN_PAUSE);
                   }) {
    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, [this] {
        m_session.wake(now());
        applyEffects();
    });
}

SessionDriver::~SessionDriver() {
    stop();
}

Session::TimePoint SessionDriver::now() {
    return Session::Clock::now();
}

void SessionDriver::start() {
    m_session.start(m_link.open());
    applyEffects();
}

void SessionDriver::stop() {
    m_stopped = true;
    m_wakeTimer.stop();
    m_link.close();
}

void SessionDriver::wakeFromReceiver() {
    // Called on the receiver thread (the events are handled on this one's), and
    // by a drain that leaves events for the next one.
    QMetaObject::invokeMethod(&m_drainPacer, &DrainPacer::wake, Qt::QueuedConnection);
}

void SessionDriver::drain() {
    m_draining = true;
    QElapsedTimer draining;
    draining.start();
    while (!m_stopped) {
        const ReceiveEvent* event = m_link.nextEvent();
        if (event == nullptr) {
            break;
        }
        if (std::chrono::nanoseconds(draining.nsecsElapsed()) >= DRAIN_BUDGET) {
            wakeFromReceiver();
            break;
        }
        m_session.received(*event, now());
        m_link.eventHandled();
        applyEffects();
    }
    m_draining = false;
    if (m_statusDuringDrain && !m_stopped) {
        emit statusChanged(*m_statusDuringDrain);
    }
    m_statusDuringDrain.reset();
}

void SessionDriver::applyEffects() {
    // A slot connected to an effect may feed the session again (a message
    // recorder that closes its box at once); the effects that follow are
    // taken by the loop already running, in order.
    if (m_applying) {
        return;
    }
    m_applying = true;
    while (!m_stopped) {
        const std::optional<Effect> effect = m_session.nextEffect();
        if (!effect) {
            break;
        }
        if (const auto* changed = std::get_if<effects::RowChanged>(&*effect)) {
            if (m_changedRows && changed->row == m_changedRows->last + 1 &&
                changed->valuesChanged == m_changedRows->valuesChanged) {
                m_changedRows->last = changed->row;
                continue;
            }
            flushChangedRows();
            m_changedRows = ChangedRows{changed->row, changed->row, changed->valuesChanged};
            continue;
        }
        // A camera's news is the command line's: the rows show it.
        if (std::holds_alternative<effects::CameraEvent>(*effect)) {
            continue;
        }
        flushChangedRows();
        if (performLinkEffect(*effect, m_link, m_session, now()) == LinkEffect::NotTheLinks) {
            apply(*effect);
        }
    }
    flushChangedRows();
    m_applying = false;
}

void SessionDriver::flushChangedRows() {
    if (const std::optional<ChangedRows> rows = std::exchange(m_changedRows, std::nullopt)) {
        emit rowsChanged(rows->first, rows->last, rows->valuesChanged);
    }
}

void SessionDriver::apply(const Effect& effect) {
    std::visit(
        Overloaded{
            [this](const effects::StartReceiving&) {
                m_link.startReceiving([this] { wakeFromReceiver(); });
            },
            [this](const effects::RowListed& listed) { emit rowListed(listed.row); },
            [this](const effects::RowMoved& moved) { emit rowMoved(moved.from, moved.to); },
            [this](const effects::ListCleared&) { emit listCleared(); },
            [this](const effects::ClearSelection&) { emit selectionCleared(); },
            [this](const effects::ShowMessage& message) {
                emit messageRequested(latin1(message.text), message.source);
            },
            [this](const effects::FillForm& form) { emit formFilled(form.addresses); },
            [this](const effects::EnableRescan& rescan) { emit rescanEnabled(rescan.enabled); },
            [this](const effects::EnableChange& change) { emit changeEnabled(change.enabled); },
            [this](const effects::ShowStatus& status) {
                if (m_draining) {
                    m_statusDuringDrain = latin1(status.text);
                } else {
                    emit statusChanged(latin1(status.text));
                }
            },
            [this](const effects::JobResult& result) { emit jobResult(result.job, result.result); },
            [this](const effects::BatchEnded&) { emit batchEnded(); },
            [this](const effects::CloseBatch&) { emit batchClosing(); },
            [this](const effects::WakeAt& wake) {
                const auto delay = std::chrono::ceil<std::chrono::milliseconds>(wake.when - now());
                m_wakeTimer.start(std::max(delay, std::chrono::milliseconds(0)));
            },
            // The link's own effects are done before they reach here, and
            // the window looks for no cameras of its own.
            [](const auto&) {},
        },
        effect);
}

} // namespace netlark
