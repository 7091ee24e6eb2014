#pragma once

#include "protocol/addresses.h"

#include <optional>
#include <string_view>

namespace netlark {

/// Reads a MAC address typed by a person: six pairs of hexadecimal digits,
/// either case, separated by ':' or '-' ("00:1a:2B:3c:4D:5e"). Nothing else
/// is accepted.
std::optional<MacAddress> parseMacAddress(std::string_view text);

} // namespace netlark
