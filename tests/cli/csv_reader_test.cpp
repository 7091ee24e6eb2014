#include "cli/csv_reader.h"

#include <gtest/gtest.h>
#include <ostream>

namespace netlark {

void PrintTo(const CsvTable& table, std::ostream* out) {
    for (const CsvRecord& record : table.records) {
        *out << "\n  line " << record.line << ":";
        for (const std::string& field : record.fields) {
            *out << " " << ::testing::PrintToString(field);
        }
    }
}

void PrintTo(const CsvError& error, std::ostream* out) {
    *out << "line " << error.line << ": " << error.message;
}

namespace {

using namespace std::string_literals;

struct CsvCase {
    const char* why;
    std::string text;
    std::variant<CsvTable, CsvError> result;
};

class ReadCsv : public ::testing::TestWithParam<CsvCase> {};

TEST_P(ReadCsv, ReadsRecordsWithTheLineTheyStartOn) {
    EXPECT_EQ(readCsv(GetParam().text), GetParam().result) << GetParam().why;
}

CsvTable records(std::vector<CsvRecord> records) {
    return CsvTable{std::move(records)};
}

const CsvTable AB_CD = records({{1, {"a", "b"}}, {2, {"c", "d"}}});

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCsv,
    ::testing::Values(
        CsvCase{"LF", "a,b\nc,d\n", AB_CD}, CsvCase{"CRLF", "a,b\r\nc,d\r\n", AB_CD},
        CsvCase{"lone CR", "a,b\rc,d\r", AB_CD},
        CsvCase{"no line end at the end", "a,b\r\nc,d", AB_CD},
        CsvCase{"byte-order mark",
                "\xEF\xBB\xBF"
                "a,b\nc,d\n",
                AB_CD},
        CsvCase{"empty", "", records({})},
        CsvCase{"byte-order mark alone", "\xEF\xBB\xBF", records({})},
        CsvCase{"quoted fields",
                "\"x,y\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",z\r\n\"\"\"\",\"\"\r\nlast,1\r\n",
                records({{1, {"x,y", "say \"hi\""}},
                         {2, {"two\r\nlines", "z"}},
                         {4, {"\"", ""}},
                         {5, {"last", "1"}}})},
        CsvCase{"empty fields", ",,\na,\n,\"\"",
                records({{1, {"", "", ""}}, {2, {"a", ""}}, {3, {"", ""}}})},
        CsvCase{"spaces are kept", " a , b \n", records({{1, {" a ", " b "}}})},
        CsvCase{"empty lines are skipped but counted", "\n\na\r\n\r\n\nb\n\n\n",
                records({{3, {"a"}}, {6, {"b"}}})},
        CsvCase{"any byte but a quote in a plain field", "\x01\xFF\0\t"s,
                records({{1, {"\x01\xFF\0\t"s}}})},
        CsvCase{"unclosed quote", "a\n\"open,\nmore\n",
                CsvError{2, "a quoted field is not closed"}},
        CsvCase{"quote inside a plain field", "a,b\nc,d\"e\n",
                CsvError{2, "a quote inside a field that does not start with one"}},
        CsvCase{"text after a closing quote", "\"a\nb\"c,d\n",
                CsvError{2, "text after the closing quote of a field"}},
        CsvCase{"space after a closing quote", "\"a\" ,b\n",
                CsvError{1, "text after the closing quote of a field"}}));

} // namespace
} // namespace netlark
