#include "cli/command_line.h"

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/usage.h"

#include <iostream>

namespace netlark {

int runCommandLine(int argc, char** argv) {
    const CommandLine command = parseCommandLine(argc, argv);
    if (const auto* help = std::get_if<HelpRequest>(&command)) {
        std::cout << usageText(help->command) << std::flush;
        return std::cout ? EXIT_DONE : EXIT_USAGE;
    }
    if (std::holds_alternative<VersionRequest>(command)) {
        // NETLARK_VERSION is the project's version, given by the build.
        std::cout << "Netlark " NETLARK_VERSION "\n" << std::flush;
        return std::cout ? EXIT_DONE : EXIT_USAGE;
    }
    if (const auto* error = std::get_if<UsageError>(&command)) {
        std::cerr << "netlark: " << error->message << "\nTry 'netlark "
                  << (error->command.empty() ? "" : error->command + " ") << "--help'.\n";
        return EXIT_USAGE;
    }
    if (const auto* scan = std::get_if<ScanOptions>(&command)) {
        return runScan(*scan);
    }
    if (const auto* set = std::get_if<SetOptions>(&command)) {
        return runSet(*set);
    }
    return runApply(std::get<ApplyOptions>(command));
}

} // namespace netlark
