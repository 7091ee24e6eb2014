/*
 * Parses the arguments of the scan, set and apply commands into a CommandLine variant, using
 * getopt_long through readOptions and an OptionReader that records errors. parseCommandLine checks
 * the first argument for program help, version or a command name, then hands the remaining
 * arguments, with the command's name in argv[0], to that command's parser. Each parser starts from
 * an options struct with defaults, updates it from each option in a callback, then checks what the
 * options need together. When readOptions returns false, the command's help is asked for;
 * otherwise any recorded error is returned in place of the options.
 */
#include "cli/command_options.h"

#include "cameras/admin_text.h"
#include "cameras/listing_text.h"
#include "cameras/mac_address_text.h"
#include "cli/option_reader.h"

#include <getopt.h>
#include <string_view>

namespace netlark {

namespace {

/// What getopt_long reports for each long option.
enum OptionCode : int {
    // Short options use their own character, and long-only codes start at 1000, above any char
    // value, so the two kinds of code never collide.
    OPT_HELP = 'h',
    OPT_TIMEOUT = 1000,
    OPT_FORMAT,
    OPT_MAC,
    OPT_IP,
    OPT_GATEWAY,
    OPT_MASK,
    OPT_DNS,
    OPT_ID,
    OPT_DRY_RUN,
    OPT_UNDO,
    OPT_WATCH,
    OPT_INTERVAL,
};

/// A live scan's rounds: fewer than this apart would flood a large site.
constexpr double MIN_INTERVAL_SECONDS = 2;

// Only the exact lowercase names match; anything else, such as "CSV" or an empty value, gives
// nullopt for the caller to report.
std::optional<ListingFormat> listingFormat(std::string_view text) {
    if (text == "table") {
        return ListingFormat::Table;
    }
    if (text == "csv") {
        return ListingFormat::Csv;
    }
    if (text == "json") {
        return ListingFormat::Json;
    }
    return std::nullopt;
}

CommandLine parseScan(int argc, char** argv) {
    // The all-null entry ends the table, as getopt_long requires.
    static const option OPTIONS[] = {{"timeout", required_argument, nullptr, OPT_TIMEOUT},
                                     {"format", required_argument, nullptr, OPT_FORMAT},
                                     {"watch", no_argument, nullptr, OPT_WATCH},
                                     {"interval", required_argument, nullptr, OPT_INTERVAL},
                                     {"help", no_argument, nullptr, OPT_HELP},
                                     {nullptr, 0, nullptr, 0}};
    OptionReader reader("scan");
    ScanOptions scan;
    // Set before the value is checked, so an --interval without --watch is reported even when its
    // value was also wrong.
    bool intervalGiven = false;
    const bool run =
        readOptions(argc, argv, OPTIONS, reader, [&](int code, std::string_view value) {
            if (code == OPT_TIMEOUT) {
                // When seconds() gives no value, the timeout keeps its current value.
                scan.timeout = reader.seconds("--timeout", value).value_or(scan.timeout);
            } else if (code == OPT_WATCH) {
                scan.watch = true;
            } else if (code == OPT_INTERVAL) {
                intervalGiven = true;
                const auto interval = reader.seconds("--interval", value);
                // The comparison is strict, so 2 passes and 1.5 fails; a failing value is still
                // stored, but the recorded error is returned in its place.
                if (interval && *interval < std::chrono::duration<double>(MIN_INTERVAL_SECONDS)) {
                    reader.fail("--interval takes at least 2 seconds, not '" + terminalText(value) +
                                "'");
                }
                scan.interval = interval.value_or(scan.interval);
            } else if (code == OPT_FORMAT) {
                if (const auto format = listingFormat(value)) {
                    scan.format = *format;
                } else {
                    reader.fail("--format takes table, csv or json, not '" + terminalText(value) +
                                "'");
                }
            } else {
                // Any other code is refused and reported with its text.
                reader.fail("scan takes no argument '" + terminalText(value) + "'");
            }
        });
    if (!run) {
        return HelpRequest{"scan"};
    }
    // These checks need all the options, because --watch may come after --interval or --format.
    if (intervalGiven && !scan.watch) {
        reader.fail("--interval is for --watch");
    }
    if (scan.watch && scan.format == ListingFormat::Csv) {
        reader.fail("--watch prints events as a table or as JSON lines, not as CSV");
    }
    // A recorded error wins, so partly read options are never returned.
    if (reader.error()) {
        return *reader.error();
    }
    return scan;
}

CommandLine parseSet(int argc, char** argv) {
    static const option OPTIONS[] = {{"mac", required_argument, nullptr, OPT_MAC},
                                     {"ip", required_argument, nullptr, OPT_IP},
                                     {"gateway", required_argument, nullptr, OPT_GATEWAY},
                                     {"mask", required_argument, nullptr, OPT_MASK},
                                     {"dns", required_argument, nullptr, OPT_DNS},
                                     {"id", required_argument, nullptr, OPT_ID},
                                     {"timeout", required_argument, nullptr, OPT_TIMEOUT},
                                     {"format", required_argument, nullptr, OPT_FORMAT},
                                     {"undo", required_argument, nullptr, OPT_UNDO},
                                     {"help", no_argument, nullptr, OPT_HELP},
                                     {nullptr, 0, nullptr, 0}};
    OptionReader reader("set");
    SetOptions set;
    // Presence is tracked separately because the default MAC and ID cannot tell a given option
    // from a missing one.
    bool macGiven = false;
    bool idGiven = false;
    const bool run =
        readOptions(argc, argv, OPTIONS, reader, [&](int code, std::string_view value) {
            switch (code) {
            case OPT_MAC:
                // A bad --mac leaves macGiven false, so the later required check fails as well.
                if (const auto mac = parseMacAddress(value)) {
                    set.mac = *mac;
                    macGiven = true;
                } else {
                    reader.fail("--mac takes six hex pairs such as 00:1A:2B:3C:4D:5E, not '" +
                                terminalText(value) + "'");
                }
                break;
            case OPT_IP:
                // A repeated address option keeps the last value given.
                set.ip = reader.address("--ip", value);
                break;
            case OPT_GATEWAY:
                set.gateway = reader.address("--gateway", value);
                break;
            case OPT_MASK:
                set.mask = reader.address("--mask", value);
                break;
            case OPT_DNS:
                set.dns = reader.address("--dns", value);
                break;
            case OPT_ID:
                // The ID is checked only after all options are read, so only the last --id given
                // is judged.
                set.adminId = std::string(value);
                idGiven = true;
                break;
            case OPT_TIMEOUT:
                set.timeout = reader.seconds("--timeout", value).value_or(set.timeout);
                break;
            case OPT_FORMAT:
                // When no format is read, the current format is kept.
                set.format = reader.reportFormat(value).value_or(set.format);
                break;
            case OPT_UNDO:
                set.undoFile = std::string(value);
                break;
            default:
                reader.fail("set takes no argument '" + terminalText(value) + "'");
            }
        });
    if (!run) {
        return HelpRequest{"set"};
    }
    if (!macGiven) {
        reader.fail("--mac is required");
    }
    if (!idGiven) {
        reader.fail("--id is required");
    } else if (!isAdminText(set.adminId)) {
        reader.fail("--id takes 1 to 10 printable ASCII characters");
    }
    if (reader.error()) {
        return *reader.error();
    }
    return set;
}

CommandLine parseApply(int argc, char** argv) {
    static const option OPTIONS[] = {{"id", required_argument, nullptr, OPT_ID},
                                     {"dry-run", no_argument, nullptr, OPT_DRY_RUN},
                                     {"timeout", required_argument, nullptr, OPT_TIMEOUT},
                                     {"format", required_argument, nullptr, OPT_FORMAT},
                                     {"undo", required_argument, nullptr, OPT_UNDO},
                                     {"help", no_argument, nullptr, OPT_HELP},
                                     {nullptr, 0, nullptr, 0}};
    OptionReader reader("apply");
    ApplyOptions apply;
    // Plain arguments reach the callback's default case, and counting them lets exactly one file
    // be required.
    int files = 0;
    const bool run =
        readOptions(argc, argv, OPTIONS, reader, [&](int code, std::string_view value) {
            switch (code) {
            case OPT_ID:
                // Unlike set, apply checks the ID as it is read and leaves adminId empty when --id
                // is absent.
                if (isAdminText(value)) {
                    apply.adminId = std::string(value);
                } else {
                    reader.fail("--id takes 1 to 10 printable ASCII characters");
                }
                break;
            case OPT_DRY_RUN:
                apply.dryRun = true;
                break;
            case OPT_TIMEOUT:
                apply.timeout = reader.seconds("--timeout", value).value_or(apply.timeout);
                break;
            case OPT_FORMAT:
                apply.format = reader.reportFormat(value).value_or(apply.format);
                break;
            case OPT_UNDO:
                apply.undoFile = std::string(value);
                break;
            default:
                // Each plain argument replaces file, so with two files the last one is kept, but
                // the count still refuses the command line.
                apply.file = std::string(value);
                ++files;
            }
        });
    if (!run) {
        return HelpRequest{"apply"};
    }
    if (files != 1) {
        // No file gives "apply needs a CSV file", and two or more give "apply takes one CSV file".
        reader.fail(files == 0 ? "apply needs a CSV file" : "apply takes one CSV file");
    }
    if (reader.error()) {
        return *reader.error();
    }
    return apply;
}

} // namespace

// Any argument at all, even an unknown one, selects the command line; the arguments themselves are
// not looked at.
bool isCommandLine(int argc, char**) {
    return argc >= 2;
}

CommandLine parseCommandLine(int argc, char** argv) {
    // Needs argc >= 2, which isCommandLine() checks, so that argv[1] exists.
    const std::string_view command = argv[1];
    // Program help and version count only as the first argument; after a command name, they go to
    // that command's parser.
    if (command == "--help" || command == "-h") {
        return HelpRequest{};
    }
    if (command == "--version") {
        return VersionRequest{};
    }
    // The command's own arguments, with its name in the place of the program's.
    const int commandArgc = argc - 1;
    // For "program scan --watch", this gives argc 2 and argv {"scan", "--watch"}, so getopt_long
    // finds the command's name where it expects the program's.
    char** commandArgv = argv + 1;
    if (command == "scan") {
        return parseScan(commandArgc, commandArgv);
    }
    if (command == "set") {
        return parseSet(commandArgc, commandArgv);
    }
    if (command == "apply") {
        return parseApply(commandArgc, commandArgv);
    }
    // No command is given for the help hint, because the message itself already points to --help.
    return UsageError{"unknown command '" + terminalText(command) + "' (see netlark --help)",
                      std::nullopt};
}

} // namespace netlark
