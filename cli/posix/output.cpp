/*
 * Ignoring SIGPIPE makes a write to a closed pipe fail with EPIPE instead of ending the process.
 */
#include "cli/output.h"

#include <csignal>

namespace netlark {

void prepareOutput() {
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace netlark
