/*
 * Fills the result fields of a ReceiveEvent slot in place. Failures get result -1 and a cleared
 * adapter and source, while datagrams get their byte count.
 */
#include "transport/event_slot.h"

#include <cerrno>

namespace netlark {

void describeFailure(ReceiveEvent& event, ReceiveEvent::Kind kind, int error) {
    event.kind = kind;
    event.result = -1;
    event.error = error;
    event.arrivalAdapter = 0;
    event.source = {};
}

void describeDatagram(ReceiveEvent& event, std::size_t length) {
    if (length > RECEIVE_BUFFER_SIZE) {
        describeFailure(event, ReceiveEvent::Kind::ReceiveError, EMSGSIZE);
        return;
    }
    const int byteCount = static_cast<int>(length);
    // A datagram shorter than MIN_DATAGRAM_SIZE becomes a receive error, but it keeps its length
    // in result and an error of 0.
    event.kind = byteCount < MIN_DATAGRAM_SIZE ? ReceiveEvent::Kind::ReceiveError
                                               : ReceiveEvent::Kind::Datagram;
    event.result = byteCount;
    event.error = 0;
}

} // namespace netlark
