/*
 * Accepts an admin ID or password only when it is non-empty, at most ADMIN_TEXT_WIDTH bytes long,
 * and every byte is printable ASCII, from space to tilde.
 */
#include "cameras/admin_text.h"

#include "protocol/change_request_fields.h"

#include <algorithm>

namespace netlark {

bool isAdminText(std::string_view text) {
    return !text.empty() && text.size() <= ADMIN_TEXT_WIDTH &&
           std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

} // namespace netlark
