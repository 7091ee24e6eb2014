#include "command_run.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace netlark::testing {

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

bool signalNetlark(ChildProcess& program, int signal) {
    const char* consoleEvent = std::getenv("NETLARK_E2E_CONSOLE_EVENT");
    if (consoleEvent == nullptr || signal == SIGINT) {
        return ::kill(program.pid(), signal) == 0;
    }
    // Windows' numbers of the events: the console closed, a shutdown.
    constexpr int CONSOLE_CLOSED = 2;
    constexpr int SHUTDOWN = 6;
    std::vector<std::string> command = programUnderTest();
    const std::string programName = std::filesystem::path(command.back()).filename().string();
    command.back() = consoleEvent;
    command.push_back(programName);
    command.push_back(std::to_string(signal == SIGHUP ? CONSOLE_CLOSED : SHUTDOWN));
    ChildProcess sender(command.front(), {command.begin() + 1, command.end()});
    using namespace std::chrono_literals;
    return sender.waitExit(10s) == 0;
}

std::string netlarkCommand() {
    std::string command;
    for (const std::string& part : programUnderTest()) {
        command += (command.empty() ? "'" : " '") + part + "'";
    }
    return command;
}

} // namespace netlark::testing
