/*
 * Measures the program from outside. For each timed run it binds a UDP listener on the discovery
 * port, starts the program as a child process and times how long the first datagram takes to
 * arrive there. One more copy is then started and left to settle, and its peak resident memory is
 * read before and after the emulator bursts announcements at it. main reads the options, gives the
 * children an offscreen platform and a runtime directory of their own, then runs timeStartup
 * before measureMemory. Results go to stdout as a Markdown table; a failed listen, a missing
 * request or a program that ended exits with status 1.
 */
#include "bench/startup/process_status.h"
#include "bench/startup/temporary_directory.h"
#include "camsim_process.h"
#include "child_process.h"
#include "transport/file_descriptor.h"
#include "transport/ports.h"
#include "transport/socket_address.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

using namespace netlark;
using namespace netlark::bench;
using Clock = std::chrono::steady_clock;

namespace {

// Bounds each wait for a first request; awaitRequest turns it into 20000 ms for poll.
constexpr auto REQUEST_TIMEOUT = std::chrono::seconds(20);

// Defaults before parsing; --smoke lowers repeat to 2 and burst to 1000, and later options may
// still override them.
struct StartupOptions {
    std::string program = NETLARK_PROGRAM_PATH;
    int repeat = 10;
    int burst = 10'000;
};

constexpr const char* USAGE =
    R"(Usage: netlark-bench-startup [--program PATH] [--repeat N] [--burst N] [--smoke]
Starts the Netlark program offscreen and times it from process start to its
first discovery request on UDP port 7890 (N times); then has netlark-camsim
burst N announcements (default 10000, mixed, as fast as it can) at one running
copy and reads its peak resident memory. Run it inside tests/lab/netns-run.
)";

/// A socket where the program's discovery requests arrive, as a camera's would.
FileDescriptor discoveryListener() {
    // SOCK_CLOEXEC closes this descriptor across exec, so a program started through exec does not
    // inherit the listener.
    FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    // Every timed run and measureMemory bind the port anew, so SO_REUSEADDR is set before each
    // bind.
    const int on = 1;
    const sockaddr_in address = socketAddress(ANY_ADDRESS, DISCOVERY_PORT);
    if (!socket.isOpen() ||
        ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Reached on the first failing step of socket, setsockopt or bind; perror adds the text of
        // errno.
        std::perror("netlark-bench-startup: cannot listen on port 7890");
        std::exit(1);
    }
    return socket;
}

/// Waits for the first request; false when none comes in time.
bool awaitRequest(const FileDescriptor& socket) {
    // A single poll bounded by REQUEST_TIMEOUT; any result other than 1, whether 0 on timeout or
    // -1 on error, counts as no request.
    pollfd readable{socket.get(), POLLIN, 0};
    const int timeoutMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(REQUEST_TIMEOUT).count());
    if (::poll(&readable, 1, timeoutMs) != 1) {
        return false;
    }
    // Only the arrival of a datagram matters, not its content; a longer one is cut to 256 bytes,
    // and a recv of 0 or less counts as no request.
    std::uint8_t datagram[256];
    return ::recv(socket.get(), datagram, sizeof datagram, 0) > 0;
}

/// Waits until the process has used no CPU for `still` (it has handled
/// everything that arrived), or `limit` has passed.
void awaitIdle(pid_t pid, std::chrono::milliseconds still, std::chrono::seconds limit) {
    // Samples CPU ticks every 50 ms, and any change restarts the still period. With still 300 ms
    // and limit 5 s it returns once about six samples in a row are unchanged, or at 5 s if the
    // program keeps working; the caller is not told which.
    const auto deadline = Clock::now() + limit;
    auto ticks = cpuTicks(pid);
    auto stillSince = Clock::now();
    while (Clock::now() < deadline && Clock::now() - stillSince < still) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = cpuTicks(pid);
        if (now != ticks) {
            ticks = now;
            stillSince = Clock::now();
        }
    }
}

// Turns a status field in kB into MB: 51200 becomes 50.0, and a field that could not be read is
// printed as -1.
double megabytes(std::optional<std::uint64_t> kilobytes) {
    return kilobytes ? static_cast<double>(*kilobytes) / 1024.0 : -1.0;
}

// Each run opens the listener before the clock and the child start, so a request sent early is not
// lost; listener and child live for one iteration only.
void timeStartup(const StartupOptions& options) {
    std::vector<double> times;
    for (int run = 0; run < options.repeat; ++run) {
        const FileDescriptor listener = discoveryListener();
        const Clock::time_point start = Clock::now();
        const ChildProcess program(options.program, {});
        if (!awaitRequest(listener)) {
            std::fprintf(stderr, "netlark-bench-startup: no discovery request within %lld s\n",
                         static_cast<long long>(REQUEST_TIMEOUT.count()));
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Times in start order, rounded to whole ms and comma-separated: 41.6 and 38.2 give "42, 38".
    std::string each;
    for (const double time : times) {
        each += (each.empty() ? "" : ", ") + std::to_string(static_cast<int>(time + 0.5));
    }
    // Sorted, so front is the minimum, back the maximum and size/2 the median, which for an even
    // count is the upper middle: with 10 runs, the sixth smallest. repeat is at least 1, so the
    // vector is never empty.
    std::sort(times.begin(), times.end());
    std::printf(
        "| process start to first discovery request (ms), %d runs: %s | %.1f | %.1f | %.1f |\n",
        options.repeat, each.c_str(), times.front(), times[times.size() / 2], times.back());
}

// One copy only: its first request shows it has started, and after 300 ms with no CPU use its
// VmHWM stands for the idle peak.
void measureMemory(const StartupOptions& options) {
    const FileDescriptor listener = discoveryListener();
    ChildProcess program(options.program, {});
    if (!awaitRequest(listener)) {
        std::fprintf(stderr, "netlark-bench-startup: the program sent no request\n");
        std::exit(1);
    }
    awaitIdle(program.pid(), std::chrono::milliseconds(300), std::chrono::seconds(5));
    const auto idlePeak = statusKilobytes(program.pid(), "VmHWM");

    CamsimProcess camsim(
        {"--burst", std::to_string(options.burst), "--rate", "max", "--family", "mixed"});
    // May be nullopt when no burst line arrives within 60 s; the measurement goes on and prints
    // "(no report)".
    const auto report =
        camsim.waitForLineStarting("{\"event\":\"burst\"", std::chrono::seconds(60));
    camsim.waitExit();
    // The burst has ended with the emulator, so a longer still period (500 ms, at most 30 s) waits
    // for the program to finish handling what arrived.
    awaitIdle(program.pid(), std::chrono::milliseconds(500), std::chrono::seconds(30));
    // VmHWM is the highest resident size so far, so it covers the burst; VmRSS is the size now.
    const auto burstPeak = statusKilobytes(program.pid(), "VmHWM");
    const auto resident = statusKilobytes(program.pid(), "VmRSS");
    // Checked after the reads, so that figures from a program that ended are never printed.
    if (!program.isRunning()) {
        std::fprintf(stderr, "netlark-bench-startup: the program ended during the burst\n");
        std::exit(1);
    }
    std::printf("| peak resident memory (VmHWM), started and idle (MB) | %.1f | | |\n",
                megabytes(idlePeak));
    std::printf("| peak resident memory (VmHWM) after a %d-camera burst (MB) | %.1f | | |\n",
                options.burst, megabytes(burstPeak));
    std::printf("| resident memory (VmRSS) after the burst (MB) | %.1f | | |\n",
                megabytes(resident));
    std::printf("\nemulator: %s\n", report ? report->c_str() : "(no report)");
}

} // namespace

int main(int argc, char** argv) {
    StartupOptions options;
    // argv[0], the bench's own path, is left out.
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option that needs a value but is last falls through to the usage branch: "--repeat"
        // alone prints the usage and exits with 2.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--smoke") {
            options.repeat = 2;
            options.burst = 1'000;
        } else if (args[i] == "--program" && hasValue) {
            options.program = args[++i];
        } else if (args[i] == "--repeat" && hasValue) {
            // atoi gives 0 for text that is no number, and max raises it to 1, so at least one run
            // is made.
            options.repeat = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i] == "--burst" && hasValue) {
            options.burst = std::max(1, std::atoi(args[++i].c_str()));
        } else {
            // --help prints the usage to stdout and exits with 0; any other unknown argument
            // prints it to stderr and exits with 2.
            std::fputs(USAGE, args[i] == "--help" ? stdout : stderr);
            return args[i] == "--help" ? 0 : 2;
        }
    }
    // Offscreen, and with a runtime directory of its own, so that the
    // program's single-instance lock meets no copy the user is running. Each
    // copy has ended before the next starts.
    const TemporaryDirectory runtime;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    // Memory rows fill only the min column; the median and max cells are left empty.
    std::printf("| measure | min | median | max |\n|---|---|---|---|\n");
    // Both steps bind the discovery port; timeStartup's listeners and programs have all gone out
    // of scope before measureMemory starts.
    timeStartup(options);
    measureMemory(options);
    return 0;
}
