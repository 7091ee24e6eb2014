#include "transport/receiver.h"

#include "transport/event_slot.h"

namespace netlark {

Receiver::Receiver(ReceiverOptions options) : m_options(options), m_ring(options.ringCapacity) {}

Receiver::~Receiver() {
    stop();
}

void Receiver::bindSocket() {
    if (m_bindAttempted) {
        return;
    }
    m_bindAttempted = true;
    m_setupFailure = m_socket.bind(m_options.port, m_options.socketBufferBytes);
}

void Receiver::start(std::function<void()> wake) {
    if (m_started) {
        return;
    }
    m_started = true;
    m_wake = std::move(wake);
    bindSocket();
    if (!m_setupFailure) {
        m_setupFailure = m_socket.prepareWait();
    }
    if (m_setupFailure) {
        reportSetupFailure(*m_setupFailure);
        return;
    }
    m_thread = std::thread([this] { receiveLoop(); });
}

const ReceiveEvent* Receiver::front() {
    return m_ring.front();
}

void Receiver::pop() {
    m_ring.pop();
}

void Receiver::stop() {
    m_ring.cancel();
    m_socket.interrupt();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void Receiver::reportSetupFailure(SetupFailure failure) {
    describeFailure(m_ring.freeSlot(0), failure.kind, failure.error);
    if (m_ring.publish(1) && m_wake) {
        m_wake();
    }
}

void Receiver::receiveLoop() {
    raiseReceiverThreadPriority();
    // While the driver has not freed a slot the socket is left alone: datagrams
    // wait in its queue instead of overwriting one the driver may be reading.
    while (const std::size_t freeSlots = m_ring.waitForFreeSlots()) {
        const ReadyState ready = m_socket.wait();
        if (ready.stopped) {
            return;
        }
        if (ready.error != 0) {
            // A wait that fails for any other reason than a signal would fail
            // again at once: report it once and receive no more, rather than
            // spin a core.
            describeFailure(m_ring.freeSlot(0), ReceiveEvent::Kind::ReceiveError, ready.error);
            if (m_ring.publish(1) && m_wake) {
                m_wake();
            }
            return;
        }
        if (m_ring.publish(m_socket.receive(m_ring, freeSlots)) && m_wake) {
            m_wake();
        }
    }
}

} // namespace netlark
