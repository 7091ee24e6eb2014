/*
 * Turns option texts into checked values. Every check that fails throws BadOption through fail(),
 * with a message that names the option and quotes the text.
 */
#include "tools/camsim/option_values.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace netlark {

namespace {

constexpr double MAX_SECONDS = 10'000'000;
constexpr double MAX_DELAY = 3600;

/// The whole text as a finite decimal number, or nullopt.
std::optional<double> finiteNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading space or plus sign. The end test refuses trailing text such as
    // "2s", and isfinite refuses "inf" and "nan", which from_chars accepts.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

[[noreturn]] void fail(std::string message) {
    throw BadOption{std::move(message)};
}

std::string quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + std::string + "'".
    std::string result(1, '\'');
    result.append(text).push_back('\'');
    return result;
}

std::uint32_t parseCount(std::string_view option, std::string_view text, std::uint32_t min,
                         std::uint32_t max) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A minus sign or a value beyond 32 bits makes from_chars fail. With min 1 and max 100, "0"
    // and "101" are refused, and "007" is taken as 7.
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        fail(std::string(option) + ": " + quoted(text) + " is not a whole number from " +
             std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

double parseSeconds(std::string_view option, std::string_view text) {
    const auto value = finiteNumber(text);
    // Zero is refused here, though parseDelay takes it; 10000000 itself still passes.
    if (!value || *value <= 0 || *value > MAX_SECONDS) {
        fail(std::string(option) + ": " + quoted(text) +
             " is not a number of seconds above 0 and at most 10000000");
    }
    return *value;
}

double parseDelay(std::string_view option, std::string_view text) {
    const auto value = finiteNumber(text);
    if (!value || *value < 0 || *value > MAX_DELAY) {
        fail(std::string(option) + ": " + quoted(text) +
             " is not a number of seconds from 0 to 3600");
    }
    return *value;
}

std::string checkedText(std::string_view option, std::string_view field, std::string_view text,
                        std::size_t width) {
    // The width counts bytes, so a multi-byte UTF-8 character uses more than one of it.
    if (text.size() > width) {
        fail(std::string(option) + ": " + std::string(field) + " " + quoted(text) +
             " is longer than " + std::to_string(width) + " characters");
    }
    return std::string(text);
}

} // namespace netlark
