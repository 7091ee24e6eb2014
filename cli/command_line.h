#pragma once

namespace netlark {

/// Runs the command the arguments name (see isCommandLine()) and returns its
/// exit status. Needs no display: it never starts the window's toolkit.
int runCommandLine(int argc, char** argv);

} // namespace netlark
