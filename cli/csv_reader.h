#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace netlark {

/// One record of a CSV text and the line it starts on (the first line is 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;

    bool operator==(const CsvRecord&) const = default;
};

struct CsvTable {
    std::vector<CsvRecord> records;

    bool operator==(const CsvTable&) const = default;
};

/// Why a text is not CSV, and the line where that shows.
struct CsvError {
    int line = 0;
    std::string message;

    bool operator==(const CsvError&) const = default;
};

/// Reads CSV as RFC 4180 writes it, and as spreadsheets save it: fields
/// separated by commas; a field in double quotes may hold commas, line ends
/// and "" for a quote. Lines end with CRLF, LF or a lone CR; the last may
/// have no line end. A UTF-8 byte-order mark at the start is skipped, and so
/// are empty lines, which spreadsheets leave at the end. Fields are kept as
/// they are, spaces included. The first fault ends the reading: a quoted
/// field never closed (reported at the line it opens on), a quote inside an
/// unquoted field, or text after a closing quote.
std::variant<CsvTable, CsvError> readCsv(std::string_view text);

} // namespace netlark
