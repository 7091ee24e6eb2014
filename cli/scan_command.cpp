#include "cameras/camera_listing.h"
#include "cli/command_driver.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "link/udp_camera_link.h"
#include "transport/host_adapter.h"
#include "transport/network_adapters.h"
#include "transport/program_receiver.h"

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
    return listingTable(table);
}

} // namespace

int runScan(const ScanOptions& options) {
    UdpRequestSender sender;
    Receiver receiver(PROGRAM_RECEIVER_OPTIONS);
    UdpCameraLink link(sender, receiver, readHostAdapterAddress, localNetworks);
    Session session;
    CommandDriver driver(session, link);
    if (const std::optional<std::string> error = driver.start()) {
        std::cerr << "netlark: " << *error << '\n';
        return EXIT_NETWORK;
    }
    driver.runUntil({}, Session::Clock::now() + options.timeout);
    const CameraTable& table = session.table();
    if (table.full()) {
        std::cerr << "netlark: the list is full: more than " << table.size()
                  << " cameras answered, and only the first are listed\n";
    }
    std::cout << listing(table, options.format) << std::flush;
    return std::cout ? EXIT_DONE : EXIT_USAGE;
}

} // namespace netlark
