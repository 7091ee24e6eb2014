#pragma once

#include "session/session.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace netlark::testing {

/// Plays the driver of a session on a manual clock: does each effect at once
/// (every send leaves, unless a test says otherwise; a box closes as soon as
/// it opens), keeps what the faces would show, and delivers datagrams as
/// cameras send them.
class SessionHarness {
public:
    using Clock = Session::Clock;

    explicit SessionHarness(Session::Options options = {});

    /// The link opened as `opening` says; the first scan goes out.
    void start(Session::LinkOpening opening = Session::LinkOpening::Opened);
    /// Does every effect waiting.
    void drain();
    /// Moves the clock on, waking the session at each time it asked for.
    void advance(Clock::duration by);

    void receive(const ReceiveEvent& event);
    void announce(const Camera& camera, AdapterIndex adapter = 2);
    /// A change result (OP_SET_DONE, OP_AUTH_FAIL, ...) from `source`.
    void answer(CameraFamily family, int opcode, const Ipv4Address& source,
                AdapterIndex adapter = 2);

    Session session;
    Clock::time_point now{};

    // What went out, and how the link answers.
    int discoveriesSent = 0;
    std::vector<ChangeOrder> changesSent;
    /// Sends, counted from 1 (discoveries and changes alike), that fail.
    std::set<int> failingSends;
    std::vector<SubnetAddress> localNetworks;
    bool receiving = false;
    /// A box from received traffic stays open until closeTrafficBox().
    bool holdTrafficBoxes = false;

    // What the faces show.
    std::vector<std::string> messages;
    std::string status;
    bool rescanEnabled = true;
    bool changeEnabled = true;
    /// The form's addresses since the last FillForm; nullopt when blanked.
    std::optional<NetworkSettings> form;
    int formFills = 0;
    std::vector<int> rowsListed;
    int listClears = 0;
    std::vector<int> rowsChanged;
    std::vector<std::pair<int, int>> rowsMoved;
    int selectionClears = 0;
    std::vector<effects::CameraEvent> events;
    std::vector<effects::JobResult> jobResults;
    int batchesEnded = 0;
    int batchCloses = 0;
    int camerasFound = 0;

    void closeTrafficBox();

private:
    void perform(const Effect& effect);

    int m_sends = 0;
    std::optional<Clock::time_point> m_wakeAt;
    int m_trafficBoxesOpen = 0;
};

} // namespace netlark::testing
