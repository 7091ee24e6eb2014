#pragma once

#include "child_process.h"

#include <memory>
#include <string>
#include <vector>

namespace netlark::testing {

/// What one run of the command line left.
struct Outcome {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// The command line under test: this build's netlark, or the program that
// NETLARK_E2E_PROGRAM names (netlark.exe) started through
// NETLARK_E2E_LAUNCHER (wine), so the same cases cover both systems.

/// How it is started: its launcher, if any, and then the program itself.
std::vector<std::string> programUnderTest();

/// Starts it with `args` as a child process, for a test that reads its
/// lines as they come or signals it.
std::unique_ptr<ChildProcess> startNetlark(const std::vector<std::string>& args);

/// Runs it with `args` and waits for its end.
Outcome runNetlark(const std::vector<std::string>& args);

/// The command that starts it, as a shell reads it, for a test that
/// redirects its output.
std::string netlarkCommand();

/// Sends it `signal`, as a user or the system would; false when it could not
/// be sent. Under Wine, SIGINT reaches netlark.exe as the Ctrl+C it stands
/// for, but SIGTERM and SIGHUP would end Wine itself: they go as the console
/// events Windows has for them (a shutdown, the console closed), through the
/// Windows program that NETLARK_E2E_CONSOLE_EVENT names.
bool signalNetlark(ChildProcess& program, int signal);

} // namespace netlark::testing
