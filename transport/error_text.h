#pragma once

#include <string>

namespace netlark {

/// What an errno value means, in words for the user: the C library's text,
/// or on Windows the socket library's own for the errors of sockets, which
/// the C library there has no text for. Errors from this layer are errno
/// values on every system.
std::string errorText(int error);

} // namespace netlark
