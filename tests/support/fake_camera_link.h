#pragma once

#include "link/camera_link.h"
#include "protocol/addresses.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace netlark::testing {

/// A link to cameras with no socket: it records every request the session
/// sends, hands over the events a test makes arrive, and fails the steps a
/// test asks it to. Events arrive from any thread, as the real receiver's
/// do, and wake the driver the same way.
class FakeCameraLink final : public CameraLink {
public:
    /// One request sent: a discovery, or a change to one camera.
    struct Request {
        std::optional<ChangeOrder> change;
        bool isDiscovery() const { return !change.has_value(); }
    };

    /// How many events may wait for the driver; more are dropped, as a full
    /// socket buffer drops datagrams.
    static constexpr std::size_t CAPACITY = 4096;

    // What the test sets before the session opens the link or sends.

    bool failOpen = false;      // the request socket cannot be made
    bool failBroadcast = false; // broadcasting cannot be turned on
    /// The reply port is taken (this error): the first event once receiving
    /// starts says so, and nothing is received after it.
    std::optional<int> bindError;
    /// The numbers of the sends that fail (1 for the first, discovery or change).
    std::set<int> failingSends;
    /// The networks this computer is on.
    std::vector<SubnetAddress> networks;
    /// Runs inside every send that leaves, before it returns, as a camera
    /// that answers at once.
    std::function<void()> whileSending;

    // What the session did.

    /// Every request that left, in order.
    std::vector<Request> sent() const;
    std::size_t discoveryCount() const;
    std::vector<ChangeOrder> changes() const;
    /// Every send tried, failed ones included.
    int sendAttempts() const { return m_sendAttempts; }
    bool opened() const { return m_opened; }
    bool receiving() const;
    int networkReads() const { return m_networkReads; }

    // What arrives. Before open() nothing arrives, as no port is bound; what
    // arrives between open() and startReceiving() waits for it.

    /// A datagram from `source`, received through `arrivalAdapter`; 40 to 124
    /// bytes, as the receiver delivers them.
    void receive(std::span<const std::uint8_t> bytes, const Ipv4Address& source,
                 AdapterIndex arrivalAdapter);
    /// A failed receive: `result` -1 with `error`, or a short byte count with 0.
    void receiveError(int result, int error);

    Session::LinkOpening open() override;
    void startReceiving(std::function<void()> wake) override;
    const ReceiveEvent* nextEvent() override;
    void eventHandled() override;
    bool sendDiscovery() override;
    bool sendChange(const ChangeOrder& order) override;
    std::vector<SubnetAddress> localNetworks() override;
    void close() override;

private:
    void arrive(const ReceiveEvent& event);
    bool send(Request request);

    mutable std::mutex m_mutex;
    // Guarded by m_mutex: the events, and whether and how to wake.
    std::deque<ReceiveEvent> m_events;
    std::function<void()> m_wake;
    bool m_bound = false;
    bool m_closed = false;

    std::vector<Request> m_sent;
    int m_sendAttempts = 0;
    bool m_opened = false;
    int m_networkReads = 0;
};

} // namespace netlark::testing
