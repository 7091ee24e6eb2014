// console_event PROGRAM EVENT: gives the running Windows program named
// PROGRAM (such as netlark.exe) the console event EVENT (a number: 2 the
// console closed, 5 logoff, 6 shutdown) as the system does, by starting its
// console handlers' routine on a thread in that process. The end-to-end
// tests use it under Wine, which ends a program at SIGTERM or SIGHUP rather
// than giving it an event. Exit 0 once the event is on its way.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

namespace {

DWORD processNamed(const char* name) {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = ::Process32First(snapshot, &entry); more != 0;
         more = ::Process32Next(snapshot, &entry)) {
        if (::_stricmp(entry.szExeFile, name) == 0) {
            found = entry.th32ProcessID;
        }
    }
    ::CloseHandle(snapshot);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: console_event PROGRAM EVENT\n");
        return 2;
    }
    const DWORD id = processNamed(argv[1]);
    const HANDLE process = id != 0 ? ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, id) : nullptr;
    if (process == nullptr) {
        std::fprintf(stderr, "console_event: no process %s\n", argv[1]);
        return 1;
    }
    // kernel32 is at the same address in every process of a session.
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32"), "CtrlRoutine")));
    const auto event = static_cast<ULONG_PTR>(std::strtoul(argv[2], nullptr, 10));
    const HANDLE thread = ::CreateRemoteThread(process, nullptr, 0, routine,
                                               reinterpret_cast<void*>(event), 0, nullptr);
    if (thread == nullptr) {
        std::fprintf(stderr, "console_event: no thread in %s: error %lu\n", argv[1],
                     ::GetLastError());
        return 1;
    }
    ::CloseHandle(thread);
    ::CloseHandle(process);
    return 0;
}
