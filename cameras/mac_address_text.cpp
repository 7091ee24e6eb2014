/*
 * Parses a typed MAC address by fixed positions. Each hex pair starts at a multiple of three, and
 * the separator found at index 2 must appear at every other gap.
 */
#include "cameras/mac_address_text.h"

#include <charconv>

namespace netlark {

std::optional<MacAddress> parseMacAddress(std::string_view text) {
    constexpr std::size_t LENGTH = 17; // "XX:" five times and "XX"
    if (text.size() != LENGTH) {
        return std::nullopt;
    }
    // The first separator decides the one the whole text must use, so mixing ':' and '-' is
    // refused.
    const char separator = text[2];
    if (separator != ':' && separator != '-') {
        return std::nullopt;
    }
    MacAddress mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        const std::size_t at = i * 3;
        if (i > 0 && text[at - 1] != separator) {
            return std::nullopt;
        }
        const char* first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + 2, mac[i], 16);
        // Both digits must be consumed: a pair such as "a:" stops after one digit and is refused,
        // and an unsigned target takes no sign.
        if (error != std::errc{} || end != first + 2) {
            return std::nullopt;
        }
    }
    return mac;
}

} // namespace netlark
