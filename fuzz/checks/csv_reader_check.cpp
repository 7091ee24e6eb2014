/*
 * Fuzzes `readCsv()` on arbitrary text. A failure must name a line that exists and carry a
 * message. A success must give non-empty records on strictly increasing lines, and writing those
 * records back out with every field quoted must read back to the same fields.
 */
#include "cli/csv_reader.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/require.h"
#include "fuzz/checks/text_input.h"

#include <algorithm>

namespace netlark::fuzzing {

namespace {

/// The fields of each record, without their lines.
std::vector<std::vector<std::string>> fieldsOf(const CsvTable& table) {
    std::vector<std::vector<std::string>> fields;
    for (const CsvRecord& record : table.records) {
        fields.push_back(record.fields);
    }
    return fields;
}

/// The records written again, every field quoted as RFC 4180 allows.
std::string written(const CsvTable& table) {
    // Each field is wrapped in quotes with inner quotes doubled, so a"b becomes "a""b". Each
    // record ends with CR LF.
    std::string text;
    for (const CsvRecord& record : table.records) {
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            text += i == 0 ? "\"" : ",\"";
            for (const char c : record.fields[i]) {
                text += c == '"' ? "\"\"" : std::string(1, c);
            }
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

} // namespace

void checkCsvReader(Input input) {
    const ExactText text(asText(input));
    const auto read = readCsv(text.view());
    // Every CR and every LF counts as a line break, plus one line for the start. That gives an
    // upper bound whichever line end the text uses: "a\r\nb" yields 3.
    const auto lineCount = static_cast<int>(std::ranges::count(text.view(), '\n')) +
                           static_cast<int>(std::ranges::count(text.view(), '\r')) + 1;
    if (const auto* error = std::get_if<CsvError>(&read)) {
        NETLARK_REQUIRE(error->line >= 1 && error->line <= lineCount && !error->message.empty());
        return;
    }
    const CsvTable& table = std::get<CsvTable>(read);
    int previous = 0;
    for (const CsvRecord& record : table.records) {
        NETLARK_REQUIRE(record.line > previous && record.line <= lineCount);
        // Records are required to be non-empty before the rewrite, since a record with no fields
        // would be written as an empty line.
        NETLARK_REQUIRE(!record.fields.empty());
        previous = record.line;
    }
    // What was read, written again with every field quoted, reads the same.
    const auto again = readCsv(written(table));
    NETLARK_REQUIRE(std::holds_alternative<CsvTable>(again));
    // Only fields are compared, because the rewritten text puts each record on different lines
    // than the input did.
    NETLARK_REQUIRE(fieldsOf(std::get<CsvTable>(again)) == fieldsOf(table));
}

} // namespace netlark::fuzzing
