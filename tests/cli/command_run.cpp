#include "command_run.h"

#include "child_process.h"

#include <chrono>
#include <cstdlib>

namespace netlark::testing {

namespace {

/// How the program under test is started: its launcher, if any, and then
/// the program itself.
std::vector<std::string> programUnderTest() {
    const char* program = std::getenv("NETLARK_E2E_PROGRAM");
    if (program == nullptr) {
        return {NETLARK_PATH};
    }
    const char* launcher = std::getenv("NETLARK_E2E_LAUNCHER");
    if (launcher == nullptr) {
        return {program};
    }
    return {launcher, program};
}

} // namespace

Outcome runNetlark(const std::vector<std::string>& args) {
    using namespace std::chrono_literals;
    const std::vector<std::string> command = programUnderTest();
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    arguments.insert(arguments.end(), args.begin(), args.end());
    ChildProcess program(command.front(), arguments);
    Outcome run;
    run.out = program.linesUntilQuiet(30s);
    run.status = program.waitExit(30s);
    run.err = program.errorOutput();
    return run;
}

} // namespace netlark::testing
