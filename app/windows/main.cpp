// The program on Windows: the command line alone. The window is built with
// Qt, which this build has no Windows libraries of, so it runs on Linux.

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/exit_status.h"
#include "cli/usage.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace {

bool isConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(standardHandle), &mode) != 0;
}

/// Output to a file or a pipe is written byte for byte as on Linux, so a
/// listing saved on one system reads back the same on the other (the CSV
/// ends its lines with CR LF itself). Only the console keeps the C
/// library's text mode, which writes each line end as the CR LF it expects.
void writeFilesAsTheyAre() {
    if (!isConsole(STD_OUTPUT_HANDLE)) {
        ::_setmode(::_fileno(stdout), _O_BINARY);
    }
    if (!isConsole(STD_ERROR_HANDLE)) {
        ::_setmode(::_fileno(stderr), _O_BINARY);
    }
}

/// A console window of its own, opened by a double click in Explorer,
/// closes as soon as the program ends: keep it until the user has read it.
void keepAConsoleOfOurOwnOpen() {
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) == 1) {
        std::cout << "\nPress Enter to close this window." << std::flush;
        std::cin.get();
    }
}

} // namespace

int main(int argc, char** argv) {
    writeFilesAsTheyAre();
    if (netlark::isCommandLine(argc, argv)) {
        return netlark::runCommandLine(argc, argv);
    }
    if (argc < 2) {
        std::cout << netlark::usageText()
                  << "\nThe window runs on Linux; on Windows, Netlark is the command line:\n"
                     "open Command Prompt or PowerShell and run, for example,\n"
                     "  netlark.exe scan\n"
                  << std::flush;
        keepAConsoleOfOurOwnOpen();
    } else {
        std::cerr << "netlark: unknown command '" << argv[1] << "'\nTry 'netlark --help'.\n";
    }
    return netlark::EXIT_USAGE;
}
