/*
 * Runs the scan command. It opens the program's link, starts the driver, and listens until the
 * timeout or a signal. It then prints what was heard in the chosen format and returns a status.
 * Warnings go to standard error and the listing to standard output, through printOut, so a failed
 * write is reported by finishOutput.
 */
#include "cameras/camera_listing.h"
#include "cli/command_driver.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/interruption.h"
#include "cli/output.h"
#include "cli/program_link.h"
#include "transport/broadcast_interfaces.h"

#include <iostream>

namespace netlark {

namespace {

std::string listing(const CameraTable& table, ListingFormat format) {
    switch (format) {
    case ListingFormat::Csv:
        return listingCsv(table);
    case ListingFormat::Json:
        return listingJson(table);
    case ListingFormat::Table:
        break;
    }
    // Table is also the form for any value outside the switch.
    return listingTable(table);
}

/// Says that no camera answered, where the scan asked, and what commonly
/// keeps answers away.
void sayNoCameraAnswered() {
    std::string adapters;
    // Adapter names are joined with ", ". When there is none, the message names the default route.
    for (const BroadcastInterface& adapter : broadcastInterfaces()) {
        adapters += (adapters.empty() ? "" : ", ") + adapter.name;
    }
    std::cerr << "netlark: no camera answered on "
              << (adapters.empty() ? std::string("the default route") : adapters)
              << ". A firewall that drops UDP port 1168, or cameras on another network segment, "
                 "would keep their answers away.\n";
}

} // namespace

int runScan(const ScanOptions& options) {
    ProgramLink link;
    Session session;
    CommandDriver driver(session, link.link());
    // A signal ends the scan early; what was heard is printed all the same.
    const Interruption interruption([&driver](int signal) { driver.interrupt(signal); });
    if (const std::optional<std::string> error = driver.start()) {
        std::cerr << "netlark: " << *error << '\n';
        // Nothing was listened to, so the failure to start is a network error.
        return EXIT_NETWORK;
    }
    driver.runUntil({}, Session::Clock::now() + options.timeout);
    const CameraTable& table = session.table();
    if (table.full()) {
        std::cerr << "netlark: the list is full: more than " << table.size()
                  << " cameras answered, and only the first are listed\n";
    }
    // The hint is shown only when nothing answered and no signal cut the scan short. An
    // interrupted scan with no answers prints just the empty listing.
    if (table.size() == 0 && driver.interrupted() == 0) {
        sayNoCameraAnswered();
    }
    printOut(listing(table, options.format));
    // A signal gives 128 plus its number, so SIGINT (2) gives 130 after the listing is printed.
    return driver.interrupted() != 0 ? interruptedStatus(driver.interrupted()) : EXIT_DONE;
}

} // namespace netlark
