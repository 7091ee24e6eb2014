#pragma once

#include <string>
#include <string_view>

// How a cell's text is written in each listing format. A cell holds bytes as
// a camera sent them; like the window, these read each byte as the Latin-1
// character of the same code, and write UTF-8.
namespace netlark {

/// For a terminal: control characters, which it would act on, become '?'.
std::string terminalText(std::string_view latin1);

/// A CSV field (RFC 4180), quoted when it holds a comma, a quote or a line end.
void appendCsvField(std::string& out, std::string_view latin1);

/// A JSON string; quotes and backslashes escaped, control characters
/// (C0, DEL and C1) as \u00XX.
void appendJsonString(std::string& out, std::string_view latin1);

} // namespace netlark
