#pragma once

#include <string>
#include <string_view>

// How a cell's text is written in each listing format. A cell holds bytes as
// a camera sent them; like the window, these read each byte as the Latin-1
// character of the same code, and write UTF-8.
namespace netlark {

/// For a terminal: control characters, which it would act on, become '?'.
std::string terminalText(std::string_view latin1);

/// A CSV field (RFC 4180) that spreadsheets and terminals take as text:
/// control characters (tabs and line ends among them) become '?', a field
/// that begins with '=', '+', '-' or '@' (which a spreadsheet would evaluate
/// as a formula), after any "'", gets a leading "'", and a field holding a
/// comma or a quote is quoted.
void appendCsvField(std::string& out, std::string_view latin1);

/// A CSV cell as appendCsvField() meant it: a leading "'" before '=', '+',
/// '-', '@', a tab or a carriage return (after any more "'") is dropped, so
/// what was written reads back the same.
std::string_view csvCellValue(std::string_view cell);

/// A JSON string; quotes and backslashes escaped, control characters
/// (C0, DEL and C1) as \u00XX.
void appendJsonString(std::string& out, std::string_view latin1);

} // namespace netlark
