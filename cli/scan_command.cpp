#include "cameras/camera_listing.h"
#include "cli/camera_link.h"
#include "cli/commands.h"
#include "cli/exit_status.h"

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
    CameraLink link;
    if (const std::optional<std::string> error = link.openAndScan()) {
        std::cerr << "netlark: " << *error << '\n';
        return EXIT_NETWORK;
    }
    CameraTable table;
    link.scanInto(table, CameraLink::Clock::now() + options.timeout);
    if (table.full()) {
        std::cerr << "netlark: the list is full: more than " << table.size()
                  << " cameras answered, and only the first are listed\n";
    }
    std::cout << listing(table, options.format) << std::flush;
    return std::cout ? EXIT_DONE : EXIT_USAGE;
}

} // namespace netlark
