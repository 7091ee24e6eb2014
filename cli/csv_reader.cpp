/*
 * Parses CSV text in one forward pass: readCsv drops a leading byte-order mark and gives the rest
 * to a CsvScanner, whose readAll skips empty lines and reads records until the text ends. Each
 * record is read field by field, with each field read as plain or quoted. All steps share the
 * scanner's position and line count, and every line end passed goes through skipLineEnd so m_line
 * stays right, including those inside quoted fields. The first error stops the reading and is
 * returned in place of the table.
 */
#include "cli/csv_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace netlark {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// Walks the text once, keeping the line it is on.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : m_text(text) {}

    std::variant<CsvTable, CsvError> readAll();

private:
    bool atEnd() const { return m_at == m_text.size(); }
    /// 2 at a CRLF, 1 at a lone LF or CR, else 0.
    std::size_t lineEndLength() const;
    void skipLineEnd();

    std::optional<CsvError> readRecord(CsvRecord& record);
    std::optional<CsvError> readPlainField(std::string& field);
    std::optional<CsvError> readQuotedField(std::string& field);

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
};

std::variant<CsvTable, CsvError> CsvScanner::readAll() {
    CsvTable table;
    while (!atEnd()) {
        if (lineEndLength() != 0) {
            skipLineEnd();
            continue;
        }
        CsvRecord record{m_line, {}};
        if (auto error = readRecord(record)) {
            return *std::move(error);
        }
        table.records.push_back(std::move(record));
    }
    return table;
}

std::size_t CsvScanner::lineEndLength() const {
    if (atEnd()) {
        return 0;
    }
    if (m_text[m_at] == '\n') {
        return 1;
    }
    if (m_text[m_at] != '\r') {
        return 0;
    }
    // A CR followed by LF counts as one line end; a CR at the very end, or followed by anything
    // else, is a lone line end of length 1.
    return m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
}

void CsvScanner::skipLineEnd() {
    m_at += lineEndLength();
    ++m_line;
}

/// Reads fields up to the end of the record's last line, line end included.
std::optional<CsvError> CsvScanner::readRecord(CsvRecord& record) {
    while (true) {
        // The field is added before it is read, so "a," gives two fields, the last one empty.
        std::string& field = record.fields.emplace_back();
        const bool quoted = !atEnd() && m_text[m_at] == '"';
        if (auto error = quoted ? readQuotedField(field) : readPlainField(field)) {
            return error;
        }
        // A field ends only at a comma, a line end or the end of the text.
        if (atEnd()) {
            return std::nullopt;
        }
        // Besides a comma, only a line end can be here, because both field readers stop only at a
        // comma, a line end or the end of the text, and report anything else as an error.
        if (m_text[m_at] != ',') {
            skipLineEnd();
            return std::nullopt;
        }
        ++m_at;
    }
}

std::optional<CsvError> CsvScanner::readPlainField(std::string& field) {
    // find_first_of gives npos when nothing matches, and min turns that into the text's end, which
    // makes the last field run to the end.
    const std::size_t stop = std::min(m_text.find_first_of(",\r\n\"", m_at), m_text.size());
    if (stop != m_text.size() && m_text[stop] == '"') {
        return CsvError{m_line, "a quote inside a field that does not start with one"};
    }
    field.assign(m_text.substr(m_at, stop - m_at));
    m_at = stop;
    return std::nullopt;
}

std::optional<CsvError> CsvScanner::readQuotedField(std::string& field) {
    // Kept so that an unclosed quote is reported on the line where it opened, not at the end of
    // the text.
    const int openingLine = m_line;
    ++m_at;
    while (true) {
        if (atEnd()) {
            return CsvError{openingLine, "a quoted field is not closed"};
        }
        if (m_text[m_at] == '"') {
            // A quote followed by another quote is an escaped quote, so "a""b" reads as a"b.
            if (m_at + 1 == m_text.size() || m_text[m_at + 1] != '"') {
                ++m_at;
                break;
            }
            field += '"';
            m_at += 2;
        } else if (const std::size_t length = lineEndLength(); length != 0) {
            // Line ends inside quotes are kept as written, CRLF included, and counted so later
            // records keep their true line numbers.
            field.append(m_text.substr(m_at, length));
            skipLineEnd();
        } else {
            field += m_text[m_at++];
        }
    }
    // After the closing quote, only a comma, a line end or the end of the text may follow.
    if (!atEnd() && m_text[m_at] != ',' && lineEndLength() == 0) {
        return CsvError{m_line, "text after the closing quote of a field"};
    }
    return std::nullopt;
}

} // namespace

std::variant<CsvTable, CsvError> readCsv(std::string_view text) {
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    return CsvScanner(text).readAll();
}

} // namespace netlark
