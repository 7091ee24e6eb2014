#pragma once

#include "cameras/camera.h"
#include "protocol/addresses.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace netlark {

/// Whether a listed camera still answers, as a live list's rounds tell it.
enum class CameraState {
    Present,
    /// Not heard in the latest round.
    Quiet,
    /// Not heard in three rounds in a row.
    Offline,
};

/// What the rounds know of one camera.
struct CameraPresence {
    CameraState state = CameraState::Present;
    std::chrono::steady_clock::time_point lastHeard{};
    /// When it went quiet or offline.
    std::chrono::steady_clock::time_point since{};
};

/// The rounds of a live list: which cameras each round heard, and which
/// went quiet or offline. A round in which nothing at all was heard on an
/// adapter (an unplugged cable) is no miss for that adapter's cameras, so a
/// failed sweep never reads as every camera going away.
class Presence {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int ROUNDS_TO_OFFLINE = 3;

    /// A camera was heard through `adapter`; true when it was quiet or
    /// offline (it is back).
    bool heard(const Camera& camera, AdapterIndex adapter, Clock::time_point now);
    /// Something arrived through `adapter` this round.
    void adapterHeard(AdapterIndex adapter);

    /// A camera whose state a round changed.
    struct Change {
        Camera camera;
        CameraState state;
    };
    /// The round is over: the cameras of `listed` it did not hear miss it.
    /// Returns those whose state changed.
    std::vector<Change> roundEnded(const std::vector<Camera>& listed, Clock::time_point now);

    /// What the rounds know of `camera`; present when it was never missed.
    CameraPresence of(const Camera& camera) const;
    int offlineCount() const { return m_offline; }
    void clear();

private:
    struct Record {
        CameraPresence presence;
        AdapterIndex adapter = 0;
        bool heardThisRound = false;
        int missed = 0;
    };
    struct IdentityHash {
        std::size_t operator()(const std::pair<CameraFamily, MacAddress>& identity) const;
    };

    std::unordered_map<std::pair<CameraFamily, MacAddress>, Record, IdentityHash> m_records;
    std::unordered_set<AdapterIndex> m_adaptersHeard;
    int m_offline = 0;
};

} // namespace netlark
