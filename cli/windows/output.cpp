#include "cli/output.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace netlark {

namespace {

bool isConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(standardHandle), &mode) != 0;
}

/// The console's code page before the program set its own.
UINT previousCodePage = 0;

void restoreCodePage() {
    ::SetConsoleOutputCP(previousCodePage);
}

} // namespace

void prepareOutput() {
    // Output to a file or a pipe is written byte for byte as on Linux, so a
    // listing saved on one system reads back the same on the other (the CSV
    // ends its lines with CR LF itself). Only the console keeps the C
    // library's text mode, which writes each line end as the CR LF it
    // expects.
    const bool consoleOut = isConsole(STD_OUTPUT_HANDLE);
    const bool consoleErr = isConsole(STD_ERROR_HANDLE);
    if (!consoleOut) {
        ::_setmode(::_fileno(stdout), _O_BINARY);
    }
    if (!consoleErr) {
        ::_setmode(::_fileno(stderr), _O_BINARY);
    }
    // The text is UTF-8 (a serial such as "CAMÉ01"); the console shows it in
    // its own code page unless told otherwise. Its code page belongs to the
    // console, which outlives the program, so it is put back at the end.
    if (consoleOut || consoleErr) {
        previousCodePage = ::GetConsoleOutputCP();
        if (previousCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8) != 0) {
            std::atexit(restoreCodePage);
        }
    }
}

} // namespace netlark
