/*
 * Runs one parsed command line: help, version and usage errors are answered here, while scan, set
 * and apply go to their command functions. Output is prepared before parsing, and finishOutput
 * receives the exit status the command returned.
 */
#include "cli/command_line.h"

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/usage.h"

#include <iostream>

namespace netlark {

namespace {

int runParsed(const CommandLine& command) {
    if (const auto* help = std::get_if<HelpRequest>(&command)) {
        printOut(usageText(help->command));
        return EXIT_DONE;
    }
    if (std::holds_alternative<VersionRequest>(command)) {
        // NETLARK_VERSION is the project's version, given by the build.
        printOut("Netlark " NETLARK_VERSION "\n");
        return EXIT_DONE;
    }
    if (const auto* error = std::get_if<UsageError>(&command)) {
        std::cerr << "netlark: " << error->message << '\n';
        // A usage error points to --help only when it carries a command: an empty one means the
        // program's help, and none means the message already points to it.
        if (error->command) {
            std::cerr << "Try 'netlark " << (error->command->empty() ? "" : *error->command + " ")
                      << "--help'.\n";
        }
        return EXIT_USAGE;
    }
    if (const auto* scan = std::get_if<ScanOptions>(&command)) {
        return scan->watch ? runWatch(*scan) : runScan(*scan);
    }
    if (const auto* set = std::get_if<SetOptions>(&command)) {
        return runSet(*set);
    }
    // Every other alternative was handled above, so std::get cannot throw here.
    return runApply(std::get<ApplyOptions>(command));
}

} // namespace

int runCommandLine(int argc, char** argv) {
    prepareOutput();
    return finishOutput(runParsed(parseCommandLine(argc, argv)));
}

} // namespace netlark
