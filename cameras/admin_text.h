#pragma once

#include <string_view>

namespace netlark {

/// An admin ID or password as a camera takes it: 1 to 10 characters of
/// printable ASCII, each one byte of the request.
bool isAdminText(std::string_view text);

} // namespace netlark
