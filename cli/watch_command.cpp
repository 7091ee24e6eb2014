#include "cli/command_driver.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/interruption.h"
#include "cli/output.h"
#include "cli/program_link.h"
#include "cli/watch_report.h"

#include <iostream>

namespace netlark {

int runWatch(const ScanOptions& options) {
    ProgramLink link;
    Session session({.roundInterval = options.interval});
    CommandDriver driver(session, link.link());
    // A watch runs until a signal: that is how it ends, not a failure.
    const Interruption interruption([&driver](int signal) { driver.interrupt(signal); });
    session.keepScanning(true, Session::Clock::now());
    if (const std::optional<std::string> error = driver.start()) {
        std::cerr << "netlark: " << *error << '\n';
        return EXIT_NETWORK;
    }
    bool writing = true;
    driver.runUntil(
        [&writing] { return !writing; }, std::nullopt,
        [&](const Effect& effect) {
            if (const auto* event = std::get_if<effects::CameraEvent>(&effect)) {
                writing =
                    printOut(watchLine(*event, std::chrono::system_clock::now(), options.format));
            } else if (const auto* message = std::get_if<effects::ShowMessage>(&effect)) {
                // What traffic says (a failed receive, a stray answer) the window
                // would show in a box; a watch has only its error stream.
                std::cerr << "netlark: " << message->text << '\n';
            }
        });
    return EXIT_DONE;
}

} // namespace netlark
