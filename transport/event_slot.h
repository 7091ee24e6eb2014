#pragma once

#include "transport/receive_event.h"

#include <cstddef>

namespace netlark {

/// An event that carries no datagram: a failure the consumer is told of.
void describeFailure(ReceiveEvent& event, ReceiveEvent::Kind kind, int error);

/// A datagram of `length` bytes, already received into `event.buffer`:
/// longer than the buffer is a receive error (EMSGSIZE), shorter than a
/// datagram of either family one too. Arrival adapter and source are the
/// caller's to fill.
void describeDatagram(ReceiveEvent& event, std::size_t length);

} // namespace netlark
