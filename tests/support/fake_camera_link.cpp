/*
 * Stands in for the camera link in tests. It records each send, fails the attempts listed in
 * failingSends, and queues received events for a driver to read. open binds unless bindError is
 * set. startReceiving installs the wake callback and turns a bind error into a queued BindFailed
 * event. The driver reads events by peeking with nextEvent and then popping with eventHandled.
 * close drops the callback and the queue. Only the event queue, the bound and closed flags and the
 * callback are guarded by m_mutex; sends and network reads are not.
 */
#include "support/fake_camera_link.h"

#include <algorithm>
#include <stdexcept>

namespace netlark::testing {

// Returns a copy, so a caller holding it is not affected by later sends.
std::vector<FakeCameraLink::Request> FakeCameraLink::sent() const {
    return m_sent;
}

std::size_t FakeCameraLink::discoveryCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        m_sent, [](const Request& request) { return request.isDiscovery(); }));
}

std::vector<ChangeOrder> FakeCameraLink::changes() const {
    std::vector<ChangeOrder> orders;
    for (const Request& request : m_sent) {
        if (request.change) {
            orders.push_back(*request.change);
        }
    }
    return orders;
}

bool FakeCameraLink::receiving() const {
    const std::scoped_lock lock(m_mutex);
    return static_cast<bool>(m_wake);
}

void FakeCameraLink::receive(std::span<const std::uint8_t> bytes, const Ipv4Address& source,
                             AdapterIndex arrivalAdapter) {
    // Accepts only sizes from MIN_DATAGRAM_SIZE up to the event buffer's size; anything else
    // throws instead of being queued.
    ReceiveEvent event;
    if (bytes.size() < static_cast<std::size_t>(MIN_DATAGRAM_SIZE) ||
        bytes.size() > event.buffer.size()) {
        // The receiver reports such a datagram as a receive error.
        throw std::length_error("no datagram the receiver delivers: use receiveError()");
    }
    std::ranges::copy(bytes, event.buffer.begin());
    event.result = static_cast<int>(bytes.size());
    event.source = source;
    event.arrivalAdapter = arrivalAdapter;
    arrive(event);
}

void FakeCameraLink::receiveError(int result, int error) {
    ReceiveEvent event;
    event.kind = ReceiveEvent::Kind::ReceiveError;
    event.result = result;
    event.error = error;
    arrive(event);
}

void FakeCameraLink::arrive(const ReceiveEvent& event) {
    const std::scoped_lock lock(m_mutex);
    // Events are dropped silently before a successful bind, after close, and once CAPACITY events
    // are waiting.
    if (!m_bound || m_closed || m_events.size() >= CAPACITY) {
        return;
    }
    m_events.push_back(event);
    // As the receiver does: the driver drains all it finds, so only an event
    // that finds none waiting needs a wake. Under the lock, so no wake can
    // follow close().
    if (m_wake && m_events.size() == 1) {
        m_wake();
    }
}

Session::LinkOpening FakeCameraLink::open() {
    m_opened = true;
    if (failOpen) {
        return Session::LinkOpening::SendSocketFailed;
    }
    if (failBroadcast) {
        return Session::LinkOpening::BroadcastFailed;
    }
    const std::scoped_lock lock(m_mutex);
    // A bind error still reports Opened here; the failure reaches the driver later, as a
    // BindFailed event from startReceiving.
    m_bound = !bindError.has_value();
    return Session::LinkOpening::Opened;
}

void FakeCameraLink::startReceiving(std::function<void()> wake) {
    const std::scoped_lock lock(m_mutex);
    if (m_closed) {
        return;
    }
    // With a bind error m_bound is false, so arrive has queued nothing and the failure is the only
    // event. Without one, datagrams that arrived before this call are already waiting and get the
    // wake below.
    if (bindError) {
        ReceiveEvent failure;
        failure.kind = ReceiveEvent::Kind::BindFailed;
        failure.error = *bindError;
        m_events.push_back(failure);
    }
    m_wake = std::move(wake);
    if (!m_events.empty()) {
        m_wake();
    }
}

const ReceiveEvent* FakeCameraLink::nextEvent() {
    // A deque keeps its elements in place as others are added at its end.
    const std::scoped_lock lock(m_mutex);
    // Returns nothing before startReceiving and after close, even if events are queued. The
    // pointer stays valid until eventHandled pops that front event.
    return m_wake && !m_events.empty() ? &m_events.front() : nullptr;
}

void FakeCameraLink::eventHandled() {
    const std::scoped_lock lock(m_mutex);
    if (!m_events.empty()) {
        m_events.pop_front();
    }
}

bool FakeCameraLink::send(Request request) {
    // Attempts are counted from 1, and failed ones are counted too. A failing attempt is not
    // recorded and whileSending does not run for it.
    ++m_sendAttempts;
    if (failingSends.contains(m_sendAttempts)) {
        return false;
    }
    m_sent.push_back(std::move(request));
    if (whileSending) {
        whileSending();
    }
    return true;
}

bool FakeCameraLink::sendDiscovery() {
    // An empty Request is a discovery; sendChange wraps its order so that changes() can pick it
    // out again.
    return send({});
}

bool FakeCameraLink::sendChange(const ChangeOrder& order) {
    return send({order});
}

std::vector<SubnetAddress> FakeCameraLink::localNetworks() {
    // Counts each read, so tests can check that the networks are read once per scan.
    ++m_networkReads;
    return networks;
}

void FakeCameraLink::close() {
    const std::scoped_lock lock(m_mutex);
    m_closed = true;
    // Clearing the callback under the lock means no arrive can wake the driver after this point.
    m_wake = nullptr;
    m_events.clear();
}

} // namespace netlark::testing
