#include "cli/option_reader.h"

#include "cameras/address_checks.h"
#include "cameras/listing_text.h"

#include <charconv>
#include <cmath>
#include <getopt.h>

namespace netlark {

namespace {

/// The longest wait a command accepts, so a typo cannot hang a script for days.
constexpr double MAX_TIMEOUT_SECONDS = 3600;

/// An option as the user typed it, its value left out, control characters
/// shown as '?': what an error message may repeat.
std::string optionName(std::string_view argument) {
    return terminalText(argument.substr(0, argument.find('=')));
}

bool carriesAPassword(std::string_view argument) {
    return argument.starts_with("--pass") || argument.starts_with("-p");
}

} // namespace

std::optional<std::chrono::milliseconds> OptionReader::seconds(const char* option,
                                                               std::string_view text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds <= 0 || seconds > MAX_TIMEOUT_SECONDS) {
        fail(std::string(option) + " takes a number of seconds above 0 and at most 3600, not '" +
             terminalText(text) + "'");
        return std::nullopt;
    }
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
}

std::optional<Ipv4Address> OptionReader::address(const char* option, std::string_view text) {
    const std::optional<Ipv4Address> address = parseStrictAddress(text);
    if (!address) {
        fail(std::string(option) + " takes a dotted address such as 192.168.0.20, not '" +
             terminalText(text) + "'");
    }
    return address;
}

std::optional<ReportFormat> OptionReader::reportFormat(std::string_view text) {
    if (text == "text") {
        return ReportFormat::Text;
    }
    if (text == "json") {
        return ReportFormat::Json;
    }
    fail("--format takes text or json, not '" + terminalText(text) + "'");
    return std::nullopt;
}

void OptionReader::fail(std::string message) {
    if (!m_error) {
        m_error = UsageError{std::move(message), m_command};
    }
}

bool readOptions(int argc, char** argv, const option* options, OptionReader& reader,
                 const std::function<void(int code, std::string_view value)>& take) {
    for (int i = 1; i < argc; ++i) {
        if (carriesAPassword(argv[i])) {
            reader.fail("a password is never taken as an argument, which every user of this "
                        "computer can read: set NETLARK_PASSWORD, or run from a terminal to be "
                        "asked for it");
            return true;
        }
    }
    optind = 0; // start afresh, whatever was parsed before
    opterr = 0; // our own messages
    int code = 0;
    // Options may follow the file name, so getopt_long moves the other
    // arguments to the end.
    while ((code = ::getopt_long(argc, argv, "h", options, nullptr)) != -1) {
        if (code == 'h') {
            return false;
        }
        if (code == '?') {
            reader.fail("unknown option, or an option without its value: '" +
                        optionName(argv[optind - 1]) + "'");
            continue;
        }
        take(code, std::string_view(optarg != nullptr ? optarg : ""));
    }
    for (int i = optind; i < argc; ++i) {
        take(0, std::string_view(argv[i]));
    }
    return true;
}

} // namespace netlark
