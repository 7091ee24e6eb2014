#include "cameras/row_order.h"

#include "cameras/address_checks.h"
#include "cameras/address_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>

namespace netlark {

namespace {

/// The address and port an IP Address cell shows; the port is 80 when the
/// cell names none, as a camera's web page is then on the usual port.
std::optional<std::tuple<Ipv4Address, unsigned>> ipCellKey(std::string_view cell) {
    const std::size_t colon = cell.find(':');
    const std::optional<Ipv4Address> address = parseStrictAddress(cell.substr(0, colon));
    if (!address) {
        return std::nullopt;
    }
    unsigned port = 80;
    if (colon != std::string_view::npos) {
        const std::string_view digits = cell.substr(colon + 1);
        std::from_chars(digits.data(), digits.data() + digits.size(), port);
    }
    return std::tuple{*address, port};
}

char foldedCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    const auto sameLetter = [](char a, char b) { return foldedCase(a) == foldedCase(b); };
    return part.empty() || std::search(text.begin(), text.end(), part.begin(), part.end(),
                                       sameLetter) != text.end();
}

} // namespace

bool ipCellBefore(std::string_view left, std::string_view right) {
    const auto leftKey = ipCellKey(left);
    const auto rightKey = ipCellKey(right);
    if (leftKey && rightKey) {
        return *leftKey < *rightKey;
    }
    if (leftKey || rightKey) {
        return leftKey.has_value();
    }
    return left < right;
}

bool macCellBefore(std::string_view left, std::string_view right) {
    return parseMacText(left) < parseMacText(right);
}

bool rowMatchesFilter(const CameraRow& row, std::string_view text) {
    return text.empty() || containsIgnoringCase(row.text(COLUMN_SERIAL), text) ||
           containsIgnoringCase(row.text(COLUMN_MAC), text) ||
           containsIgnoringCase(row.text(COLUMN_IP), text);
}

} // namespace netlark
