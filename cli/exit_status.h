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
};

} // namespace netlark
