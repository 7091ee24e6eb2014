/*
 * Blocks SIGINT and SIGTERM and reads them through a signalfd; pending() polls it with a zero
 * timeout, so it never waits.
 */
#include "tools/camsim/stop_signal.h"

#include <csignal>
#include <poll.h>
#include <sys/signalfd.h>

namespace netlark {

StopSignal::StopSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // If blocking fails no descriptor is made, and valid() reports false.
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) == 0) {
        m_signals = FileDescriptor(signalfd(-1, &signals, SFD_CLOEXEC));
    }
}

bool StopSignal::pending() const {
    pollfd waiting{m_signals.get(), POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0;
}

} // namespace netlark
