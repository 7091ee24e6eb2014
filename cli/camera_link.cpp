/*
 * Pairs a request socket with a receiver thread on UDP port 1168. The receiver calls wake() from
 * its own thread, which sets a pending flag under the mutex and notifies. receiveUntil, on the
 * caller's thread, drains the receiver's queue and sleeps on the condition variable until woken or
 * past the deadline. scanInto fills a camera table from that loop, and runBatch alternates between
 * a BatchRun's next step and receiving. open() must come before any send.
 */
#include "cli/camera_link.h"

#include "session/requests.h"
#include "transport/host_adapter.h"
#include "transport/program_receiver.h"

#include <cerrno>
#include <cstring>

namespace netlark {

CameraLink::CameraLink() : m_receiver(PROGRAM_RECEIVER_OPTIONS) {}

// The receiver is stopped in the body, before the mutex and condition variable that its wake()
// uses are destroyed.
CameraLink::~CameraLink() {
    m_receiver.stop();
}

std::optional<std::string> CameraLink::open() {
    if (!m_sender.open() || !m_sender.enableBroadcast()) {
        return std::string("cannot open the request socket: ") + std::strerror(errno);
    }
    m_receiver.start([this] { wake(); });
    // A socket or bind failure is the first event, published by start().
    if (const ReceiveEvent* event = m_receiver.front()) {
        // A port already in use gets its own message; any other bind or socket failure reports its
        // errno text.
        if (event->kind == ReceiveEvent::Kind::BindFailed && event->error == EADDRINUSE) {
            return "UDP port 1168 is in use: is the Netlark window open?";
        }
        if (event->kind == ReceiveEvent::Kind::BindFailed ||
            event->kind == ReceiveEvent::Kind::SocketFailed) {
            return std::string("cannot receive on UDP port 1168: ") + std::strerror(event->error);
        }
    }
    return std::nullopt;
}

std::optional<std::string> CameraLink::openAndScan() {
    if (std::optional<std::string> error = open()) {
        return error;
    }
    if (!sendDiscovery()) {
        return "sendto error: the discovery requests left through no adapter";
    }
    return std::nullopt;
}

bool CameraLink::sendDiscovery() {
    return sendDiscoveryRequests(m_sender, readHostAdapterAddress());
}

bool CameraLink::sendChange(const BatchJob& job) {
    return sendBatchChange(m_sender, job, readHostAdapterAddress());
}

// The flag is set under the mutex, so a wake between draining and waiting is not lost: the wait's
// predicate sees it true and returns at once.
void CameraLink::wake() {
    const std::scoped_lock lock(m_mutex);
    m_pending = true;
    m_woken.notify_one();
}

void CameraLink::receiveUntil(Clock::time_point deadline, const Handler& handle,
                              const std::function<bool()>& done) {
    for (;;) {
        // Events that are not datagrams are popped unhandled. `done` is asked after every popped
        // event, not only after datagrams.
        while (const ReceiveEvent* event = m_receiver.front()) {
            if (event->kind == ReceiveEvent::Kind::Datagram) {
                handle(actionForDatagram(event->bytes()), event->arrivalAdapter);
            }
            m_receiver.pop();
            if (done && done()) {
                return;
            }
        }
        std::unique_lock lock(m_mutex);
        // wait_until returns false only at the deadline with nothing pending; a wake clears the
        // flag and loops back to drain.
        if (!m_woken.wait_until(lock, deadline, [this] { return m_pending; })) {
            return;
        }
        m_pending = false;
    }
}

void CameraLink::scanInto(CameraTable& table, Clock::time_point deadline,
                          const std::function<bool()>& done) {
    receiveUntil(
        deadline,
        [&](const DatagramAction& action, unsigned arrivalInterface) {
            // Only announcements go into the table; every other action is dropped.
            if (const auto* camera = std::get_if<ListCamera>(&action)) {
                table.insert(camera->row, arrivalInterface);
            }
        },
        done);
}

void CameraLink::runBatch(BatchRun& batch, const Handler& list) {
    // Every action goes to the batch first, then to `list` when one is given.
    const Handler feed = [&](const DatagramAction& action, unsigned arrivalInterface) {
        batch.received(action, arrivalInterface, Clock::now());
        if (list) {
            list(action, arrivalInterface);
        }
    };
    for (;;) {
        const BatchRun::Step step = batch.next(Clock::now());
        if (const auto* send = std::get_if<BatchRun::SendChange>(&step)) {
            batch.changeSent(sendChange(batch.jobs()[send->job]), Clock::now());
        } else if (std::holds_alternative<BatchRun::SendDiscovery>(step)) {
            batch.discoverySent(sendDiscovery(), Clock::now());
        } else if (const auto* wait = std::get_if<BatchRun::WaitUntil>(&step)) {
            // An answer may end the wait early: back to the batch as soon as
            // what it asks for changes.
            receiveUntil(wait->when, feed, [&] { return batch.next(Clock::now()) != step; });
        } else {
            // Any step other than send, discover or wait ends the batch loop.
            return;
        }
    }
}

} // namespace netlark
