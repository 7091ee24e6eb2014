/*
 * Tests readApplyFile, which turns CSV text either into the rows to apply or into every fault
 * found, each tagged with the file line it starts on. The helpers rowsOf and faultsOf unwrap that
 * variant and record a failure if the other alternative came back, so each test states one
 * expected outcome. The tests cover every column, spreadsheet quirks, reading back what listingCsv
 * writes, and each kind of fault.
 */
#include "../cameras/sample_cameras.h"
#include "cameras/camera_listing.h"
#include "cli/apply_file.h"

#include <gtest/gtest.h>
#include <ostream>

namespace netlark {

// Lets gtest print an ApplyError as its line and message in failure output; being in namespace
// netlark, argument-dependent lookup finds it.
void PrintTo(const ApplyError& error, std::ostream* out) {
    *out << "\n  line " << error.line << ": " << error.message;
}

namespace {

std::vector<ApplyRow> rowsOf(std::string_view text) {
    auto result = readApplyFile(text);
    if (const auto* errors = std::get_if<std::vector<ApplyError>>(&result)) {
        // ADD_FAILURE does not stop the test, and the empty vector returned next makes the
        // caller's comparison fail as well.
        ADD_FAILURE() << "faults:" << ::testing::PrintToString(*errors);
        return {};
    }
    // Moves the rows out of the variant rather than copying them.
    return std::get<std::vector<ApplyRow>>(std::move(result));
}

std::vector<ApplyError> faultsOf(std::string_view text) {
    auto result = readApplyFile(text);
    if (const auto* rows = std::get_if<std::vector<ApplyRow>>(&result)) {
        // A file that reads cleanly counts as a failure here, reported with how many rows it gave.
        ADD_FAILURE() << rows->size() << " rows read, no fault";
        return {};
    }
    return std::get<std::vector<ApplyError>>(std::move(result));
}

// MAC_FF is the Linux sample's MAC.
constexpr MacAddress MAC_FF{0x00, 0x1A, 0xA0, 0xBC, 0xDE, 0xFF};
constexpr MacAddress MAC_01{0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

TEST(ReadApplyFile, ReadsEveryColumn) {
    ApplyRow expected;
    expected.line = 2;
    expected.mac = MAC_FF;
    expected.ip = Ipv4Address{10, 0, 0, 9};
    expected.gateway = Ipv4Address{10, 0, 0, 1};
    expected.mask = Ipv4Address{255, 255, 255, 0};
    expected.dns = Ipv4Address{0, 0, 0, 0};
    expected.id = "admin";
    // The password keeps its leading space, while the next test trims the spaces around an IP, so
    // passwords are read exactly.
    expected.password = " pass word";
    EXPECT_EQ(
        rowsOf("mac,ip,gateway,mask,dns,id,password\n"
               "00:1A:A0:BC:DE:FF,10.0.0.9,10.0.0.1,255.255.255.0,0.0.0.0,admin, pass word\n"),
        std::vector{expected});
}

// A spreadsheet's way of saving: a byte-order mark, CRLF, quoted cells,
// headers in its own case and spacing, columns of the user's own (twice even),
// cells left empty and blank rows at the end.
TEST(ReadApplyFile, TakesWhatSpreadsheetsSave) {
    ApplyRow first;
    first.line = 2;
    first.mac = MAC_FF;
    first.password = "pa,ss\"";
    ApplyRow second;
    second.line = 4;
    second.mac = MAC_01;
    second.ip = Ipv4Address{192, 168, 0, 20};
    // "Id" matches the id column without case. The unknown "Notes" and "notes" columns are
    // ignored, while a known column named twice is a fault.
    second.id = "root";
    // The byte-order mark is skipped, and ",," is dropped as a blank row though it has fewer cells
    // than the header, so blank rows are set aside before cells are counted.
    EXPECT_EQ(rowsOf("\xEF\xBB\xBF"
                     " MAC ,Notes,IP ,Password,notes,Id\r\n"
                     "00-1a-a0-bc-de-ff,\"lobby,\r\nnorth\",,\"pa,ss\"\"\",,\r\n"
                     "\"00:00:00:00:00:01\",,\" 192.168.0.20 \",,x,root\r\n"
                     ",,,,,\r\n"
                     ",,\r\n"),
              (std::vector{first, second}));
}

// What `scan --format csv` writes goes back in as it is: every camera keeps
// its addresses, and a serial across two lines moves the later rows' lines.
TEST(ReadApplyFile, AppliesWhatScanWrites) {
    CameraTable table;
    const std::array announcements{samples::awkwardSerialAnnouncement(),
                                   samples::linuxAnnouncement()};
    for (const LinuxAnnouncement& announcement : announcements) {
        table.insert(cameraOf(announcement));
    }
    const VxWorksAnnouncement vxworks = samples::vxworksAnnouncement();
    table.insert(cameraOf(vxworks));

    // Taking the announcement as auto lets one lambda build the expected row for both families.
    // Only mac and the four addresses are set, since the listing has no id or password.
    const auto rowOf = [](int line, const auto& announcement) {
        ApplyRow row;
        row.line = line;
        row.mac = announcement.mac;
        row.ip = announcement.settings.ip;
        row.gateway = announcement.settings.gateway;
        row.mask = announcement.settings.subnetMask;
        row.dns = announcement.settings.dns;
        return row;
    };
    // The listing goes straight into the reader, so this fails if the writer or the reader changes
    // its format alone.
    EXPECT_EQ(
        rowsOf(listingCsv(table)),
        (std::vector{rowOf(2, announcements[0]), rowOf(3, announcements[1]), rowOf(4, vxworks)}));
}

// A cell a spreadsheet would evaluate is written with a leading "'", and
// read back without it; rows of blanks, which editors leave, are no rows.
TEST(ReadApplyFile, ReadsQuotedCellsBackAndSkipsBlankRows) {
    ApplyRow row;
    row.line = 2;
    row.mac = {0x00, 0x1A, 0xA0, 0xBC, 0xDE, 0xFF};
    row.id = "admin";
    // The apostrophe guards a cell that starts with "-" and is dropped on reading. The lines " "
    // and "\t, " hold only whitespace and give no rows.
    row.password = "-secret";
    EXPECT_EQ(rowsOf("mac,id,password\n00:1A:A0:BC:DE:FF,admin,'-secret\n \n\t, \n"),
              std::vector{row});
}

struct FaultCase {
    const char* why;
    std::string text;
    std::vector<ApplyError> faults;
};

class ApplyFileFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ApplyFileFault, IsReportedWithItsLine) {
    // The whole fault list is compared, so both its order and its count matter.
    EXPECT_EQ(faultsOf(GetParam().text), GetParam().faults) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ApplyFileFault,
    ::testing::Values(
        FaultCase{"empty", "", {{1, "the file is empty: it needs a header row"}}},
        FaultCase{"no mac column",
                  "ip,mask\n10.0.0.5,255.255.255.0\n",
                  {{1, "no mac column: each row must name its camera's MAC address"}}},
        FaultCase{"columns separated by semicolons",
                  "mac;ip\n00:1A:A0:BC:DE:FF;10.0.0.5\n",
                  {{1, "no mac column: the columns are separated by ';'; save the file as "
                       "UTF-8 CSV with commas"}}},
        FaultCase{"a column twice",
                  "\nmac,IP, ip ,mask,Mask\n00:1A:A0:BC:DE:FF,,,,\n",
                  {{2, "the column ip is named twice"}, {2, "the column mask is named twice"}}},
        FaultCase{"no camera rows",
                  "mac,ip\r\n,\r\n",
                  {{1, "no cameras: the header row is not followed by any"}}},
        FaultCase{"not CSV",
                  "mac\n00:1A:A0:BC:DE:FF\n\"00:1A\n",
                  {{3, "a quoted field is not closed"}}}));

// Every fault of every row, each on the line its row starts on. Line 10's
// network address is not one of them: without a mask in the row, it is for
// the caller to judge against the camera's current mask.
TEST(ReadApplyFile, ReportsEveryFaultOfTheFile) {
    const std::string text =
        "mac,ip,gateway,mask,dns,id,password\n"
        "00:1A:A0:BC:DE:FF,10.0.0.256,,,,,\n"
        "00:1A:A0:BC:DE:0G,,,255.0.255.0,,,\n"
        "00-1a-a0-bc-de-ff,,,,,,\n"
        ",10.0.0.5,,,,,\n"
        "00:00:00:00:00:01,10.0.0.5\n"
        "00:00:00:00:00:02,10.0.0.0,10.0.1.1,255.255.255.0,,,\n"
        "00:00:00:00:00:03,127.0.0.1,224.0.0.1,,,,\n"
        "00:00:00:00:00:04,10.0.0.5,10.0.0.255,255.255.255.0,,\"admin, too long\",caf\xC3\xA9\n"
        "00:00:00:00:00:05,10.0.0.0,0.0.0.0,,,,\n";
    const std::vector<ApplyError> expected{
        {2, "ip \"10.0.0.256\": not an IPv4 address (four numbers 0-255 separated by '.')"},
        {3, "mac \"00:1A:A0:BC:DE:0G\": not a MAC address (six hex pairs separated by ':' or "
            "by '-')"},
        {3, "mask \"255.0.255.0\": not a subnet mask (its ones must come first)"},
        {4, "mac \"00-1a-a0-bc-de-ff\": the same camera as on line 2"},
        {5, "mac is empty: each row must name its camera's MAC address"},
        {6, "2 cells where the header has 7"},
        {7, "ip \"10.0.0.0\": not a usable host address with mask 255.255.255.0"},
        {7, "gateway \"10.0.1.1\": outside the subnet of ip 10.0.0.0 with mask 255.255.255.0"},
        {8, "ip \"127.0.0.1\": not a usable host address"},
        {8, "gateway \"224.0.0.1\": not a usable host address"},
        {9, "gateway \"10.0.0.255\": not a usable host address with mask 255.255.255.0"},
        {9, "id \"admin, too long\": must be at most 10 printable ASCII characters"},
        {9, "password: must be at most 10 printable ASCII characters"},
    };
    EXPECT_EQ(faultsOf(text), expected);
}

} // namespace
} // namespace netlark
