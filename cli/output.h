#pragma once

#include <string_view>

namespace netlark {

/// Readies standard output for the commands: a closed pipe makes a write
/// fail rather than end the process, so the command can say so.
void prepareOutput();

/// Writes to standard output at once, so that a report cut short still says
/// what was done. A failure (a full disk, a closed pipe) is remembered;
/// false once a write failed, and nothing more is written.
bool printOut(std::string_view text);

/// After the command: the status it ends with. A failed write of the output
/// turns `status` into EXIT_OUTPUT, with a message on standard error, unless
/// the command failed for another reason already.
int finishOutput(int status);

} // namespace netlark
