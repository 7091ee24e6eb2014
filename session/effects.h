#pragma once

#include "cameras/camera.h"
#include "cameras/change_request.h"
#include "protocol/addresses.h"
#include "session/batch_run.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <variant>

// What the session asks its driver to do or show, in the order it must
// happen. The driver takes each effect with Session::nextEffect() and does
// it; an effect marked "report" is answered with the call it names before
// the next effect is taken.
namespace netlark::effects {

/// Both discovery requests, out of every adapter. Report: Session::sent().
struct SendDiscovery {
    bool operator==(const SendDiscovery&) const = default;
};
/// A change request through the adapter its camera was heard on. Report:
/// Session::sent().
struct SendChange {
    ChangeOrder order;
    bool operator==(const SendChange&) const = default;
};
/// The first scan has left: take received events from now on.
struct StartReceiving {
    bool operator==(const StartReceiving&) const = default;
};
/// Read the networks this computer is on now. Report: Session::localNetworksRead().
struct ReadLocalNetworks {
    bool operator==(const ReadLocalNetworks&) const = default;
};

/// A camera was listed at this row of the table; rows from it on moved down.
struct RowListed {
    int row = 0;
    bool operator==(const RowListed&) const = default;
};
/// The list was emptied.
struct ListCleared {
    bool operator==(const ListCleared&) const = default;
};
/// The camera at this row announced other values, or only its presence
/// changed (quiet, offline, back): its row shows it again, in place.
struct RowChanged {
    int row = 0;
    /// False when only the presence changed: the row's texts, and so its
    /// place in a sorted or filtered list, are as they were.
    bool valuesChanged = true;
    bool operator==(const RowChanged&) const = default;
};
/// The camera at row `from` announced another serial and moved to row `to`
/// (counted after the move); the rows between moved by one.
struct RowMoved {
    int from = 0;
    int to = 0;
    bool operator==(const RowMoved&) const = default;
};
/// The selected camera is no longer selected (a filter hides it): the list
/// shows no selection, and selects no other camera on its own.
struct ClearSelection {
    bool operator==(const ClearSelection&) const = default;
};

/// What a live list tells of a camera.
enum class CameraEventKind { New, Changed, Quiet, Offline, Back };
/// A live list's news of one camera, as it happens.
struct CameraEvent {
    CameraEventKind kind = CameraEventKind::New;
    Camera camera;
    /// For Changed: what it announced before.
    std::optional<Camera> before;
    bool operator==(const CameraEvent&) const = default;
};

/// Who a message box is for: the user's own action, or traffic that
/// arrived; the session must hear when a traffic box closes.
enum class MessageSource { UserAction, Traffic };
/// Show this message in a box that does not hold the window. Report, when
/// it closes: Session::messageClosed().
struct ShowMessage {
    std::string text;
    MessageSource source = MessageSource::UserAction;
    bool operator==(const ShowMessage&) const = default;
};

/// The form shows these addresses, and its ID and password are emptied: they
/// are typed again for every camera. Nullopt blanks the addresses.
struct FillForm {
    std::optional<NetworkSettings> addresses;
    bool operator==(const FillForm&) const = default;
};
struct EnableRescan {
    bool enabled = false;
    bool operator==(const EnableRescan&) const = default;
};
struct EnableChange {
    bool enabled = false;
    bool operator==(const EnableChange&) const = default;
};
/// The status line under the list now reads this (bytes of serials as Latin-1).
struct ShowStatus {
    std::string text;
    bool operator==(const ShowStatus&) const = default;
};

/// The batch's job now stands so.
struct JobResult {
    std::size_t job = 0;
    BatchResult result = BatchResult::Pending;
    bool operator==(const JobResult&) const = default;
};
/// The batch has ended: every job has its final result.
struct BatchEnded {
    bool operator==(const BatchEnded&) const = default;
};
/// The Batch Change dialog may close now: no batch runs any more.
struct CloseBatch {
    bool operator==(const CloseBatch&) const = default;
};
/// The cameras looked for have all answered, or the time to look is over.
struct CamerasFound {
    bool operator==(const CamerasFound&) const = default;
};

/// Call Session::wake() at this time.
struct WakeAt {
    std::chrono::steady_clock::time_point when;
    bool operator==(const WakeAt&) const = default;
};

} // namespace netlark::effects

namespace netlark {

using Effect = std::variant<effects::SendDiscovery, effects::SendChange, effects::StartReceiving,
                            effects::ReadLocalNetworks, effects::RowListed, effects::ListCleared,
                            effects::RowChanged, effects::RowMoved, effects::ClearSelection,
                            effects::CameraEvent, effects::ShowMessage, effects::FillForm,
                            effects::EnableRescan, effects::EnableChange, effects::ShowStatus,
                            effects::JobResult, effects::BatchEnded, effects::CloseBatch,
                            effects::CamerasFound, effects::WakeAt>;

/// The effects waiting for the driver, oldest first.
class EffectQueue {
public:
    void push(Effect effect) { m_effects.push_back(std::move(effect)); }
    std::optional<Effect> take() {
        if (m_effects.empty()) {
            return std::nullopt;
        }
        Effect effect = std::move(m_effects.front());
        m_effects.pop_front();
        return effect;
    }

private:
    std::deque<Effect> m_effects;
};

} // namespace netlark
