// console_host PROGRAM [ARG...]: runs PROGRAM on this console and waits for
// its end, then prints "exit N, echo on" (or "echo off"): its exit status,
// and whether the console echoes what is typed, as PROGRAM left it. Ctrl+C
// is PROGRAM's to take, not the host's. The password prompt's test runs
// netlark.exe under Wine through it, as a user runs it from cmd.

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

BOOL WINAPI leaveToTheProgram(DWORD) {
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: console_host PROGRAM [ARG...]\n");
        return 2;
    }
    ::SetConsoleCtrlHandler(leaveToTheProgram, TRUE);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " \"" : "\"") + std::string(argv[i]) + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &startup, &process) == 0) {
        std::fprintf(stderr, "console_host: cannot start %s: error %lu\n", argv[1],
                     ::GetLastError());
        return 1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    DWORD mode = 0;
    ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode);
    std::printf("exit %lu, echo %s\n", status, (mode & ENABLE_ECHO_INPUT) != 0 ? "on" : "off");
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return 0;
}
