// The program on Windows: the command line alone. The window is built with
// Qt, which this build has no Windows libraries of, so it runs on Linux.

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/usage.h"

#include <iostream>
#include <string>
#include <windows.h>

namespace {

/// A console window of its own, opened by a double click in Explorer,
/// closes as soon as the program ends: keep it until the user has read it.
void keepAConsoleOfOurOwnOpen() {
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) == 1) {
        netlark::printOut("\nPress Enter to close this window.");
        std::cin.get();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (netlark::isCommandLine(argc, argv)) {
        return netlark::runCommandLine(argc, argv);
    }
    netlark::prepareOutput();
    netlark::printOut(std::string(netlark::usageText()) +
                      "\nThe window runs on Linux; on Windows, Netlark is the command line:\n"
                      "open Command Prompt or PowerShell and run, for example,\n"
                      "  netlark.exe scan\n");
    keepAConsoleOfOurOwnOpen();
    return netlark::finishOutput(netlark::EXIT_USAGE);
}
