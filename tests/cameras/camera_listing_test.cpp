/*
 * Tests the writers that turn a CameraTable into text. listingTable lays out padded columns,
 * listingCsv writes CSV with CRLF line ends, and listingJson writes an array of objects. Each
 * writer runs on an empty table and on three cameras. An awkward serial holding a comma, a quote,
 * control bytes and a Latin-1 letter shows how each format keeps such a serial from breaking its
 * layout. The CsvCell cases check appendCsvField and its reader csvCellValue one cell at a time.
 */
#include "cameras/camera_listing.h"
#include "cameras/listing_text.h"
#include "sample_cameras.h"

#include <gtest/gtest.h>
#include <string>

namespace netlark {
namespace {

/// The awkward serial, then the two samples: LX-0001 on web port 80 and VX-0001.
CameraTable threeCameras() {
    // Rows are inserted in the opposite order to the expected output, so the writers must follow
    // the table's own row order, not insertion order.
    CameraTable table;
    table.insert(cameraOf(samples::vxworksAnnouncement()));
    table.insert(cameraOf(samples::linuxAnnouncement()));
    table.insert(cameraOf(samples::awkwardSerialAnnouncement()));
    return table;
}

struct ListingCase {
    const char* format;
    // One writer per case, so the same two tests run against every format.
    std::string (*write)(const CameraTable&);
    std::string empty;
    std::string threeCameras;
};

class CameraListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(CameraListing, WritesEveryCameraInTableOrder) {
    EXPECT_EQ(GetParam().write(threeCameras()), GetParam().threeCameras);
}

// With no rows, the table's columns are only as wide as their headings, two spaces apart. The CSV
// keeps its header line, and the JSON is an empty array.
TEST_P(CameraListing, WritesAnEmptyTable) {
    EXPECT_EQ(GetParam().write(CameraTable{}), GetParam().empty);
}

// 'é' is two bytes of UTF-8 but one character wide, so its line's columns
// line up with the others.
const ListingCase TABLE{
    "table", listingTable, "Serial  MAC  Family  IP  Gateway  Mask  DNS\n",
    "Serial    MAC                Family   IP             Gateway     Mask           DNS\n"
    "A,\"b?\xC3\xA9??  02:00:00:00:00:07  Linux    10.0.0.7:8080  10.0.0.1    255.255.254.0  "
    "10.0.0.2\n"
    "LX-0001   00:1A:A0:BC:DE:FF  Linux    10.0.0.5       10.0.0.1    255.255.254.0  10.0.0.2\n"
    "VX-0001   00:40:8C:A0:B1:C2  VxWorks  172.16.3.4     172.16.0.1  255.255.0.0    "
    "172.16.0.53\n"};

// Fields holding a comma or quote are wrapped in quotes, with inner quotes doubled. The VxWorks
// row leaves web_port and carried_port empty, and control bytes in the serial are written as ?.
const ListingCase CSV{
    "csv", listingCsv,
    "serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,carried_port\r\n",
    "serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,carried_port\r\n"
    "\"A,\"\"b?\xC3\xA9??\",02:00:00:00:00:07,Linux,10.0.0.7,8080,10.0.0.1,"
    "255.255.254.0,10.0.0.2,192.168.1.200,554\r\n"
    "LX-0001,00:1A:A0:BC:DE:FF,Linux,10.0.0.5,80,10.0.0.1,255.255.254.0,10.0.0.2,"
    "192.168.1.200,554\r\n"
    "VX-0001,00:40:8C:A0:B1:C2,VxWorks,172.16.3.4,,172.16.0.1,255.255.0.0,172.16.0.53,"
    "172.16.9.9,\r\n"};

const ListingCase JSON{
    "json", listingJson, "[]\n",
    "[\n"
    "  {\"serial\": \"A,\\\"b\\u0001\xC3\xA9\\u000A\\u0085\", \"mac\": \"02:00:00:00:00:07\", "
    "\"family\": \"Linux\", \"ip\": \"10.0.0.7\", \"web_port\": 8080, \"gateway\": "
    "\"10.0.0.1\", \"mask\": \"255.255.254.0\", \"dns\": \"10.0.0.2\", \"carried_address\": "
    "\"192.168.1.200\", \"carried_port\": 554},\n"
    "  {\"serial\": \"LX-0001\", \"mac\": \"00:1A:A0:BC:DE:FF\", \"family\": \"Linux\", \"ip\": "
    "\"10.0.0.5\", \"web_port\": 80, \"gateway\": \"10.0.0.1\", \"mask\": \"255.255.254.0\", "
    "\"dns\": \"10.0.0.2\", \"carried_address\": \"192.168.1.200\", \"carried_port\": 554},\n"
    "  {\"serial\": \"VX-0001\", \"mac\": \"00:40:8C:A0:B1:C2\", \"family\": \"VxWorks\", "
    "\"ip\": \"172.16.3.4\", \"web_port\": null, \"gateway\": \"172.16.0.1\", \"mask\": "
    "\"255.255.0.0\", \"dns\": \"172.16.0.53\", \"carried_address\": \"172.16.9.9\", "
    "\"carried_port\": null}\n"
    "]\n"};

// The format string names each test instance.
INSTANTIATE_TEST_SUITE_P(Formats, CameraListing, ::testing::Values(TABLE, CSV, JSON),
                         [](const auto& info) { return std::string(info.param.format); });

struct CsvCellCase {
    std::string value; // Latin-1, as a camera sent it
    std::string written;
};

class CsvCell : public ::testing::TestWithParam<CsvCellCase> {};

// A spreadsheet evaluates a cell that begins like a formula, and a terminal
// acts on control characters: neither gets one, and apply reads the cell
// back as it was written.
TEST_P(CsvCell, IsTextForSpreadsheetsAndTerminalsAndReadsBack) {
    std::string written;
    appendCsvField(written, GetParam().value);
    EXPECT_EQ(written, GetParam().written);
    // A quoted cell is not read back by csvCellValue. For an unquoted one, the value read must
    // equal terminalText of the original: control characters as ? and Latin-1 as UTF-8, as the
    // cases show.
    if (written.front() != '"') {
        EXPECT_EQ(csvCellValue(written), terminalText(GetParam().value));
    }
}

// A leading =, +, - or @ gets a quote in front, and so does a run of quotes ahead of one, so
// reading strips exactly one. "'x" starts no formula and is written as it stands. A comma puts the
// whole cell in quotes, as with "'=a,b".
INSTANTIATE_TEST_SUITE_P(
    Cells, CsvCell,
    ::testing::Values(CsvCellCase{"CAM-1", "CAM-1"}, CsvCellCase{"=1+2", "'=1+2"},
                      CsvCellCase{"+SUM(A1)", "'+SUM(A1)"}, CsvCellCase{"-2+3", "'-2+3"},
                      CsvCellCase{"@cmd", "'@cmd"}, CsvCellCase{"\tx", "?x"},
                      CsvCellCase{"\rx", "?x"}, CsvCellCase{"a=b", "a=b"},
                      CsvCellCase{"\x1B[31mred", "?[31mred"}, CsvCellCase{"=a,b", "\"'=a,b\""},
                      CsvCellCase{"caf\xE9", "caf\xC3\xA9"},
                      // A serial that begins with quotes before a formula
                      // keeps them all.
                      CsvCellCase{"'=x", "''=x"}, CsvCellCase{"''-1", "'''-1"},
                      CsvCellCase{"'x", "'x"}, CsvCellCase{"", ""}));

// csvCellValue drops a leading quote only where what follows would have needed one when written:
// quotes then a formula character, or a control character such as the tab.
TEST(CsvCellValue, KeepsAQuoteThatStartsNoFormula) {
    EXPECT_EQ(csvCellValue("'=x"), "=x");
    EXPECT_EQ(csvCellValue("'abc"), "'abc");
    EXPECT_EQ(csvCellValue("'"), "'");
    EXPECT_EQ(csvCellValue("''=x"), "'=x");
    EXPECT_EQ(csvCellValue("'\t1"), "\t1") << "a tab another tool quoted";
}

} // namespace
} // namespace netlark
