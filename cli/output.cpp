/*
 * Writes a command's output to standard output and remembers the first write failure in a
 * function-local static shared by both functions. printOut writes and flushes each text, and after
 * a failure it writes nothing more. finishOutput flushes once more and turns a remembered failure
 * into the exit status.
 */
#include "cli/output.h"

#include "cli/exit_status.h"
#include "transport/error_text.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace netlark {

namespace {

/// The first error a write of the output met; 0 while none.
int& outputError() {
    static int error = 0;
    return error;
}

} // namespace

bool printOut(std::string_view text) {
    if (outputError() != 0) {
        return false;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        // An errno of 0 falls back to EIO, because a stored 0 would read as no failure.
        outputError() = errno != 0 ? errno : EIO;
    }
    return outputError() == 0;
}

int finishOutput(int status) {
    if (std::fflush(stdout) != 0 && outputError() == 0) {
        outputError() = errno != 0 ? errno : EIO;
    }
    if (outputError() == 0) {
        return status;
    }
    std::cerr << "netlark: cannot write the output: " << errorText(outputError()) << '\n';
    // Only a successful status becomes EXIT_OUTPUT; a status that already says why the command
    // failed is kept.
    return status == EXIT_DONE ? EXIT_OUTPUT : status;
}

} // namespace netlark
