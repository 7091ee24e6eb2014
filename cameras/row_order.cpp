/*
 * Orders and filters the camera list. ipBefore() and macBefore() are strict less-than comparisons
 * for sorting. matchesFilter() tests the filter text against the texts the list shows.
 */
#include "cameras/row_order.h"

#include "cameras/camera_text.h"

#include <algorithm>
#include <tuple>

namespace netlark {

namespace {

char foldedCase(char c) {
    // Only ASCII letters are folded, so bytes above 0x7F in a serial compare exactly, whatever the
    // locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    const auto sameLetter = [](char a, char b) { return foldedCase(a) == foldedCase(b); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) !=
           text.end();
}

} // namespace

bool ipBefore(const Camera& left, const Camera& right) {
    return std::tuple(addressNumber(left.settings.ip), left.webPort) <
           std::tuple(addressNumber(right.settings.ip), right.webPort);
}

bool macBefore(const Camera& left, const Camera& right) {
    return left.mac < right.mac;
}

bool matchesFilter(const Camera& camera, std::string_view text) {
    // The text is matched against the shown texts, so a filter can include a MAC's colons or an
    // IP's ":81".
    return text.empty() || containsIgnoringCase(camera.serial.view(), text) ||
           containsIgnoringCase(macText(camera.mac).view(), text) ||
           containsIgnoringCase(ipCellText(camera).view(), text);
}

} // namespace netlark
