/*
 * Tracks, per family and MAC, whether each listed camera was heard in each round. heard() marks a
 * camera present and its adapter active. roundEnded() counts a miss for every other listed camera
 * and reports those whose state moved to Quiet or Offline. During a round, callers feed heard()
 * and adapterHeard(), then call roundEnded() once to close it.
 */
#include "session/presence.h"

#include <algorithm>
#include <utility>

namespace netlark {

std::size_t
Presence::IdentityHash::operator()(const std::pair<CameraFamily, MacAddress>& identity) const {
    std::size_t hash = static_cast<std::size_t>(identity.first);
    for (const std::uint8_t byte : identity.second) {
        hash = hash * 131 + byte;
    }
    return hash;
}

bool Presence::heard(const Camera& camera, AdapterIndex adapter, Clock::time_point now) {
    // A camera never seen before gets a fresh record whose default state is Present, so it does
    // not count as back.
    Record& record = m_records[{camera.family, camera.mac}];
    const bool back = record.presence.state != CameraState::Present;
    m_offline -= record.presence.state == CameraState::Offline ? 1 : 0;
    record.presence = {CameraState::Present, now, {}};
    record.adapter = adapter;
    record.heardThisRound = true;
    record.missed = 0;
    m_adaptersHeard.insert(adapter);
    return back;
}

void Presence::adapterHeard(AdapterIndex adapter) {
    m_adaptersHeard.insert(adapter);
}

std::vector<Presence::Change> Presence::roundEnded(const std::vector<Camera>& listed,
                                                   Clock::time_point now) {
    std::vector<Change> changes;
    for (const Camera& camera : listed) {
        Record& record = m_records[{camera.family, camera.mac}];
        // Clears the flag for the next round while testing it; the camera is also skipped when its
        // adapter heard nothing this round.
        if (std::exchange(record.heardThisRound, false) ||
            !m_adaptersHeard.contains(record.adapter)) {
            continue;
        }
        ++record.missed;
        // One or two misses give Quiet, three or more give Offline; only a change of state is
        // reported.
        const CameraState state =
            record.missed >= ROUNDS_TO_OFFLINE ? CameraState::Offline : CameraState::Quiet;
        if (state != record.presence.state) {
            m_offline += state == CameraState::Offline ? 1 : 0;
            record.presence.state = state;
            record.presence.since = now;
            changes.push_back({camera, state});
        }
    }
    m_adaptersHeard.clear();
    return changes;
}

CameraPresence Presence::of(const Camera& camera) const {
    const auto found = m_records.find({camera.family, camera.mac});
    return found != m_records.end() ? found->second.presence : CameraPresence{};
}

void Presence::clear() {
    m_records.clear();
    m_adaptersHeard.clear();
    m_offline = 0;
}

} // namespace netlark
