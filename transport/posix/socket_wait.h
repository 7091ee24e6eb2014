#pragma once

#include "transport/reply_socket.h"

namespace netlark {

/// Waits until `socket` is readable or `stopSignal` (an eventfd) is
/// signalled. A signal arriving meanwhile only restarts the wait; any other
/// failure, a descriptor that is not open included, ends it.
ReadyState waitUntilReadable(int socket, int stopSignal);

} // namespace netlark
