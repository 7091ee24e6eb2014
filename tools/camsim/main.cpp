/*
 * Runs the camera emulator. It parses the options, prints the usage on request, and refuses to
 * start in the machine's own network namespace unless told otherwise. It then either sends a burst
 * or serves the emulated cameras until stopped. Option and namespace refusals exit with 2, and a
 * failed signalfd with 1.
 */
#include "tools/camsim/burst_sender.h"
#include "tools/camsim/camera_server.h"
#include "tools/camsim/camsim_options.h"
#include "tools/camsim/camsim_usage.h"
#include "tools/camsim/real_network_guard.h"

#include <csignal>
#include <cstdio>
#include <random>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace netlark;

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = parseCamsimOptions(args);
    if (const auto* error = std::get_if<OptionError>(&parsed)) {
        std::fprintf(stderr, "netlark-camsim: %s\n", error->message.c_str());
        return 2;
    }
    CamsimOptions& options = std::get<CamsimOptions>(parsed);
    if (options.help) {
        std::fwrite(camsimUsage().data(), 1, camsimUsage().size(), stdout);
        return 0;
    }
    if (!options.realNetwork) {
        if (const auto refusal = realNetworkRefusal("/proc/self/ns/net", "/proc/1/ns/net")) {
            std::fprintf(stderr, "netlark-camsim: %s\n", refusal->c_str());
            return 2;
        }
    }

    // Made before any socket or loop, so SIGINT and SIGTERM are blocked from here on and reach the
    // loops only through its descriptor.
    const StopSignal stop;
    if (!stop.valid()) {
        std::perror("netlark-camsim: signalfd");
        return 1;
    }
    std::mt19937 random{std::random_device{}()};
    // Captures the generator by reference; both live in main, so keys can be drawn for as long as
    // the burst or the fleet runs.
    const KeySource nextKey = [&random] { return static_cast<std::uint32_t>(random()); };
    if (options.burst) {
        return sendBurst(*options.burst, nextKey, stop);
    }
    CameraFleet fleet(std::move(options.cameras), nextKey);
    // Started in the background of a terminal, reading it would stop the
    // emulator (SIGTTIN); ignored, the read fails instead and only control ends.
    std::signal(SIGTTIN, SIG_IGN);
    ControlInput control(STDIN_FILENO);
    return serveCameras(fleet, control, stop, options.durationSeconds);
}
