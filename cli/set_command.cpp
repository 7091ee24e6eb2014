#include "cameras/admin_text.h"
#include "cli/batch_command.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/password.h"

#include <iostream>

namespace netlark {

int runSet(const SetOptions& options) {
    const std::optional<std::string> password = readPassword();
    if (!password) {
        std::cerr << "netlark: no password: set NETLARK_PASSWORD, or run from a terminal to be "
                     "asked for it\n";
        return EXIT_USAGE;
    }
    if (!isAdminText(*password)) {
        std::cerr << "netlark: the password must be 1 to 10 printable ASCII characters\n";
        return EXIT_USAGE;
    }
    const WantedChange wanted{.mac = options.mac,
                              .ip = options.ip,
                              .gateway = options.gateway,
                              .mask = options.mask,
                              .dns = options.dns,
                              .adminId = options.adminId,
                              .adminPassword = *password};
    return runChanges({wanted}, {.timeout = options.timeout, .oneCamera = true});
}

} // namespace netlark
