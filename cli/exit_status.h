#pragma once

namespace netlark {

/// What a command's exit status tells a script.
enum ExitStatus : int {
    EXIT_DONE = 0,
    /// A camera refused, did not answer, was not found or was not confirmed.
    EXIT_CAMERA_FAILED = 1,
    /// A bad option, address, file or missing credentials; nothing was sent.
    EXIT_USAGE = 2,
    /// The network could not be used (the reply port is taken, a send failed).
    EXIT_NETWORK = 3,
    /// The output could not be written (a full disk, a closed pipe); what the
    /// command did, it did.
    EXIT_OUTPUT = 4,
};

/// The status of a command a signal ended early, as a shell gives it for a
/// process the signal ends: 128 and the signal's number (130 for SIGINT,
/// 143 for SIGTERM, 129 for SIGHUP).
constexpr int interruptedStatus(int signal) {
    return 128 + signal;
}

} // namespace netlark
