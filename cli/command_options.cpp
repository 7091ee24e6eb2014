#include "cli/command_options.h"

#include "cameras/address_checks.h"
#include "cameras/admin_text.h"
#include "cameras/mac_address_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <getopt.h>
#include <string_view>

namespace netlark {

namespace {

constexpr std::array<std::string_view, 3> COMMANDS{"scan", "set", "apply"};

/// The longest wait a command accepts, so a typo cannot hang a script for days.
constexpr double MAX_TIMEOUT_SECONDS = 3600;

/// What getopt_long reports for each long option.
enum OptionCode : int {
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
};

/// Collects the first error of a command's options.
class OptionReader {
public:
    explicit OptionReader(std::string command) : m_command(std::move(command)) {}

    std::optional<std::chrono::milliseconds> timeout(std::string_view text) {
        double seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) ||
            seconds <= 0 || seconds > MAX_TIMEOUT_SECONDS) {
            fail("--timeout takes a number of seconds above 0 and at most 3600, not '" +
                 std::string(text) + "'");
            return std::nullopt;
        }
        return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
    }

    std::optional<Ipv4Address> address(const char* option, std::string_view text) {
        const std::optional<Ipv4Address> address = parseStrictAddress(text);
        if (!address) {
            fail(std::string(option) + " takes a dotted address such as 192.168.0.20, not '" +
                 std::string(text) + "'");
        }
        return address;
    }

    void fail(std::string message) {
        if (!m_error) {
            m_error = UsageError{std::move(message), m_command};
        }
    }

    const std::optional<UsageError>& error() const { return m_error; }
    const std::string& command() const { return m_command; }

private:
    std::string m_command;
    std::optional<UsageError> m_error;
};

/// Runs getopt_long over a command's arguments (argv[0] is the command's
/// name) and hands each option to `take`; false after --help.
template <typename Take>
bool readOptions(int argc, char** argv, const option* options, OptionReader& reader, Take&& take) {
    optind = 0; // start afresh, whatever was parsed before
    opterr = 0; // our own messages
    int code = 0;
    // Options may follow the file name, so getopt_long moves the other
    // arguments to the end.
    while ((code = ::getopt_long(argc, argv, "h", options, nullptr)) != -1) {
        if (code == OPT_HELP) {
            return false;
        }
        if (code == '?') {
            reader.fail("unknown option, or an option without its value: '" +
                        std::string(argv[optind - 1]) + "'");
            continue;
        }
        take(code, std::string_view(optarg != nullptr ? optarg : ""));
    }
    for (int i = optind; i < argc; ++i) {
        take(0, std::string_view(argv[i]));
    }
    return true;
}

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
    static const option OPTIONS[] = {{"timeout", required_argument, nullptr, OPT_TIMEOUT},
                                     {"format", required_argument, nullptr, OPT_FORMAT},
                                     {"help", no_argument, nullptr, OPT_HELP},
                                     {nullptr, 0, nullptr, 0}};
    OptionReader reader("scan");
    ScanOptions scan;
    const bool run =
        readOptions(argc, argv, OPTIONS, reader, [&](int code, std::string_view value) {
            if (code == OPT_TIMEOUT) {
                scan.timeout = reader.timeout(value).value_or(scan.timeout);
            } else if (code == OPT_FORMAT) {
                if (const auto format = listingFormat(value)) {
                    scan.format = *format;
                } else {
                    reader.fail("--format takes table, csv or json, not '" + std::string(value) +
                                "'");
                }
            } else {
                reader.fail("scan takes no argument '" + std::string(value) + "'");
            }
        });
    if (!run) {
        return HelpRequest{"scan"};
    }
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
                                     {"help", no_argument, nullptr, OPT_HELP},
                                     {nullptr, 0, nullptr, 0}};
    OptionReader reader("set");
    SetOptions set;
    bool macGiven = false;
    bool idGiven = false;
    const bool run =
        readOptions(argc, argv, OPTIONS, reader, [&](int code, std::string_view value) {
            switch (code) {
            case OPT_MAC:
                if (const auto mac = parseMacAddress(value)) {
                    set.mac = *mac;
                    macGiven = true;
                } else {
                    reader.fail("--mac takes six hex pairs such as 00:1A:2B:3C:4D:5E, not '" +
                                std::string(value) + "'");
                }
                break;
            case OPT_IP:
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
                set.adminId = std::string(value);
                idGiven = true;
                break;
            case OPT_TIMEOUT:
                set.timeout = reader.timeout(value).value_or(set.timeout);
                break;
            default:
                reader.fail("set takes no argument '" + std::string(value) + "'");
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
                                     {"help", no_argument, nullptr, OPT_HELP},
                                     {nullptr, 0, nullptr, 0}};
    OptionReader reader("apply");
    ApplyOptions apply;
    int files = 0;
    const bool run =
        readOptions(argc, argv, OPTIONS, reader, [&](int code, std::string_view value) {
            switch (code) {
            case OPT_ID:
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
                apply.timeout = reader.timeout(value).value_or(apply.timeout);
                break;
            default:
                apply.file = std::string(value);
                ++files;
            }
        });
    if (!run) {
        return HelpRequest{"apply"};
    }
    if (files != 1) {
        reader.fail(files == 0 ? "apply needs a CSV file" : "apply takes one CSV file");
    }
    if (reader.error()) {
        return *reader.error();
    }
    return apply;
}

} // namespace

bool isCommandLine(int argc, char** argv) {
    if (argc < 2) {
        return false;
    }
    const std::string_view first = argv[1];
    return first == "--help" || first == "-h" || first == "--version" ||
           std::ranges::find(COMMANDS, first) != COMMANDS.end();
}

CommandLine parseCommandLine(int argc, char** argv) {
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h") {
        return HelpRequest{};
    }
    if (command == "--version") {
        return VersionRequest{};
    }
    // The command's own arguments, with its name in the place of the program's.
    const int commandArgc = argc - 1;
    char** commandArgv = argv + 1;
    if (command == "scan") {
        return parseScan(commandArgc, commandArgv);
    }
    if (command == "set") {
        return parseSet(commandArgc, commandArgv);
    }
    return parseApply(commandArgc, commandArgv);
}

} // namespace netlark
