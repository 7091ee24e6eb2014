#pragma once

namespace netlark {

/// The command line asks for the version: "--version" as its first argument.
bool asksForVersion(int argc, char** argv);

/// Prints "Netlark <version>" on standard output. It needs no display and no
/// lock, so it can be answered before the program proper starts. Returns the
/// exit status: non-zero when standard output cannot be written.
int printVersion();

} // namespace netlark
