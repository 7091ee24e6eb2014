#include "command_run.h"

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

std::unique_ptr<ChildProcess> startNetlark(const std::vector<std::string>& args) {
    const std::vector<std::string> command = programUnderTest();
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    arguments.insert(arguments.end(), args.begin(), args.end());
    return std::make_unique<ChildProcess>(command.front(), arguments);
}

Outcome runNetlark(const std::vector<std::string>& args) {
    using namespace std::chrono_literals;
    const std::unique_ptr<ChildProcess> program = startNetlark(args);
    Outcome run;
    run.out = program->linesUntilQuiet(30s);
    run.status = program->waitExit(30s);
    run.err = program->errorOutput();
    return run;
}

std::string netlarkCommand() {
    std::string command;
    for (const std::string& part : programUnderTest()) {
        command += (command.empty() ? "'" : " '") + part + "'";
    }
    return command;
}

} // namespace netlark::testing
