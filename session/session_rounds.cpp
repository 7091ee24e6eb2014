#include "session/session.h"

#include <algorithm>

namespace netlark {

namespace {

/// How long rounds wait for the answer to a change the user sent, at most.
constexpr std::chrono::seconds ANSWER_PAUSE{5};

} // namespace

void Session::keepScanning(bool on, TimePoint now) {
    m_now = now;
    if (on == m_live) {
        afterEvent();
        return;
    }
    m_live = on;
    m_presence.clear();
    m_roundEndsAt.reset();
    if (on) {
        // The cameras listed now are as good as heard in this round.
        for (int row = 0; row < m_list.table().size(); ++row) {
            m_presence.heard(m_list.table().camera(row), m_list.table().arrivalAdapter(row), now);
        }
        m_nextRound = now + m_options.roundInterval;
    } else {
        m_nextRound.reset();
        // Quiet and offline marks go with the rounds.
        for (int row = 0; row < m_list.table().size(); ++row) {
            m_effects.push(effects::RowChanged{row, false});
        }
    }
    afterEvent();
}

CameraPresence Session::presence(int row) const {
    return m_live ? m_presence.of(m_list.table().camera(row)) : CameraPresence{};
}

bool Session::roundsPaused(TimePoint now) const {
    const bool answerAwaited =
        m_answers.owed() && m_changeSentAt && now < *m_changeSentAt + ANSWER_PAUSE;
    return m_sending != Sending::Nothing || m_batchDialogOpen || m_batchRunning ||
           m_reports.showing() || m_userBoxes > 0 || answerAwaited;
}

void Session::endRound(TimePoint now) {
    m_roundEndsAt.reset();
    std::vector<Camera> listed;
    listed.reserve(static_cast<std::size_t>(m_list.table().size()));
    for (int row = 0; row < m_list.table().size(); ++row) {
        listed.push_back(m_list.table().camera(row));
    }
    for (const Presence::Change& change : m_presence.roundEnded(listed, now)) {
        if (const std::optional<int> row =
                m_list.table().find(change.camera.family, change.camera.mac)) {
            m_effects.push(effects::RowChanged{*row, false});
        }
        m_effects.push(effects::CameraEvent{change.state == CameraState::Offline
                                                ? effects::CameraEventKind::Offline
                                                : effects::CameraEventKind::Quiet,
                                            change.camera,
                                            {}});
    }
}

void Session::startRound(TimePoint now) {
    if (m_roundEndsAt) {
        endRound(now);
    }
    m_nextRound = now + m_options.roundInterval;
    // A round empties nothing: it asks again, and what answers updates the list.
    m_sending = Sending::Round;
    m_effects.push(effects::SendDiscovery{});
}

std::optional<Session::TimePoint> Session::nextStatusChange() const {
    if (!m_live || !m_nextRound) {
        return std::nullopt;
    }
    if (m_now >= *m_nextRound) {
        // A paused round: its end is told by the event that ends the pause,
        // or by the answer pause running out.
        if (m_changeSentAt && m_now < *m_changeSentAt + ANSWER_PAUSE) {
            return *m_changeSentAt + ANSWER_PAUSE;
        }
        return std::nullopt;
    }
    // The countdown shows whole seconds: it changes a second before each
    // whole number of seconds left.
    const auto left = std::chrono::ceil<std::chrono::seconds>(*m_nextRound - m_now);
    return *m_nextRound - (left - std::chrono::seconds(1));
}

} // namespace netlark
