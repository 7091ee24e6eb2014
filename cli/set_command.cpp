/*
 * Runs the set command as a batch of one camera. It gets the password, wraps the options in a
 * single WantedChange, and hands it to runChanges with oneCamera set.
 */
#include "cli/batch_command.h"
#include "cli/commands.h"
#include "cli/credentials.h"
#include "cli/exit_status.h"

#include <iostream>

namespace netlark {

int runSet(const SetOptions& options) {
    const CommandPassword password = commandPassword();
    if (!password.password) {
        std::cerr << "netlark: " << password.problem << '\n';
        // A missing password is a usage error, returned before any camera is scanned or sent
        // anything.
        return EXIT_USAGE;
    }
    const WantedChange wanted{.mac = options.mac,
                              .ip = options.ip,
                              .gateway = options.gateway,
                              .mask = options.mask,
                              .dns = options.dns,
                              .adminId = options.adminId,
                              .adminPassword = *password.password};
    // Timeout, format and undo file pass through unchanged to the shared batch path.
    return runChanges({wanted}, {.timeout = options.timeout,
                                 .format = options.format,
                                 .undoFile = options.undoFile,
                                 .oneCamera = true});
}

} // namespace netlark
