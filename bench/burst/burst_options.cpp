/*
 * Turns the burst benchmark's command-line words into BurstOptions, or into an error text.
 * parseBurstOptions walks the arguments in order, and every name but --smoke takes the next word
 * as its value. List values go to readList, which splits them on commas and reads each item with
 * one of the small readers below. Later options overwrite earlier ones, so --smoke followed by
 * --counts keeps the given counts but the smoke repeat of 1.
 */
#include "bench/burst/burst_options.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace netlark::bench {

namespace {

std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        parts.push_back(part);
    }
    return parts;
}

// The whole text must be a decimal number that fits in 32 bits: "12x", "", "-1" and "5000000000"
// all give nullopt.
std::optional<std::uint32_t> number(const std::string& text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> positiveNumber(const std::string& text) {
    const auto value = number(text);
    // Comparing the optional with 0 is false for nullopt, so a failed read stays nullopt and only
    // a read zero is turned into one.
    return value == 0u ? std::nullopt : value;
}

/// Fills `into` from a comma-separated list, each item read by `read`; false
/// when an item does not read.
template <typename T, typename Read>
bool readList(const std::string& text, std::vector<T>& into, Read read) {
    // The default list is replaced, not extended, and a second use of the same option replaces the
    // first.
    into.clear();
    for (const std::string& part : commaSeparated(text)) {
        std::optional<T> value = read(part);
        if (!value) {
            return false;
        }
        into.push_back(*value);
    }
    // An empty text reads no items and is refused. A trailing comma, as in "1000,", yields no
    // empty last item and passes, while "1000,,2000" has an empty middle item and fails.
    return !into.empty();
}

std::optional<std::uint32_t> rateOf(const std::string& text) {
    // MAX_RATE is zero, which positiveNumber refuses, so the word "max" is the only way to ask for
    // it.
    return text == "max" ? MAX_RATE : positiveNumber(text);
}

std::optional<BufferLimit> bufferOf(const std::string& text) {
    if (text == "asked") {
        return BufferLimit::Asked;
    }
    if (text == "desktop") {
        return BufferLimit::Desktop;
    }
    return std::nullopt;
}

std::optional<ReceivePath> pathOf(const std::string& text) {
    if (text == "bare") {
        return ReceivePath::BareAgain;
    }
    if (text == "table") {
        return ReceivePath::Table;
    }
    if (text == "window") {
        return ReceivePath::Window;
    }
    return std::nullopt;
}

} // namespace

std::variant<BurstOptions, std::string> parseBurstOptions(const std::vector<std::string>& args) {
    BurstOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--smoke") {
            options.counts = {1'000};
            options.repeat = 1;
            continue;
        }
        // Any option but --smoke needs a following word, so a last argument without one ends the
        // parse with this message.
        if (i + 1 == args.size()) {
            return "unknown option or missing value: " + name;
        }
        const std::string& value = args[++i];
        bool good = false;
        if (name == "--counts") {
            good = readList(value, options.counts, positiveNumber);
        } else if (name == "--rates") {
            good = readList(value, options.rates, rateOf);
        } else if (name == "--buffers") {
            good = readList(value, options.buffers, bufferOf);
        } else if (name == "--paths") {
            good = readList(value, options.paths, pathOf);
            // The bare loop's first run is put in front whatever paths were named; since readList
            // clears the list first, repeating --paths still leaves only one.
            options.paths.insert(options.paths.begin(), ReceivePath::BareLoop);
        } else if (name == "--repeat") {
            const auto repeat = positiveNumber(value);
            good = repeat.has_value();
            // The fallback values fill the field only when good is false, and the parse then
            // returns an error anyway.
            options.repeat = static_cast<int>(repeat.value_or(1));
        } else if (name == "--junk") {
            const auto junk = number(value);
            good = junk.has_value();
            options.junk = junk.value_or(0);
        } else if (name == "--ring") {
            const auto ring = positiveNumber(value);
            good = ring.has_value();
            options.ringCapacity = ring.value_or(1);
        } else {
            return "unknown option: " + name;
        }
        if (!good) {
            return "bad value for " + name + ": " + value;
        }
    }
    return options;
}

} // namespace netlark::bench
