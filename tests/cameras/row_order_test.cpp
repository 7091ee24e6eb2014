#include "cameras/row_order.h"
#include "sample_cameras.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

std::vector<std::string> sorted(std::vector<std::string> cells,
                                bool (*before)(std::string_view, std::string_view)) {
    std::ranges::stable_sort(cells, before);
    return cells;
}

TEST(RowOrder, IpAddressesSortAsNumbersThenByPort) {
    EXPECT_EQ(sorted({"192.0.2.10", "192.0.2.9:81", "10.0.0.5:8080", "192.0.2.9", "10.0.0.5:81",
                      "9.255.255.255"},
                     ipCellBefore),
              (std::vector<std::string>{"9.255.255.255", "10.0.0.5:81", "10.0.0.5:8080",
                                        "192.0.2.9", "192.0.2.9:81", "192.0.2.10"}));
}

TEST(RowOrder, MacAddressesSortByTheirBytes) {
    EXPECT_EQ(
        sorted({"0A:00:00:00:00:00", "00:FF:00:00:00:00", "00:0F:00:00:00:01", "00:0F:00:00:00:00"},
               macCellBefore),
        (std::vector<std::string>{"00:0F:00:00:00:00", "00:0F:00:00:00:01", "00:FF:00:00:00:00",
                                  "0A:00:00:00:00:00"}));
}

struct FilterCase {
    const char* text;
    bool matches;
};

class RowFilter : public ::testing::TestWithParam<FilterCase> {};

// The sample camera: serial LX-0001, MAC 00:1A:A0:BC:DE:FF, IP 10.0.0.5.
TEST_P(RowFilter, MatchesSerialMacOrIpIgnoringCase) {
    const CameraRow row = rowFromAnnouncement(samples::linuxAnnouncement());
    EXPECT_EQ(rowMatchesFilter(row, GetParam().text), GetParam().matches) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, RowFilter,
                         ::testing::Values(FilterCase{"", true}, FilterCase{"lx-0001", true},
                                           FilterCase{"0001", true}, FilterCase{"bc:de", true},
                                           FilterCase{"BC:DE", true}, FilterCase{"10.0.0.5", true},
                                           FilterCase{"10.0.0.2", false}, // the DNS server only
                                           FilterCase{"255.255", false},  // the mask only
                                           FilterCase{"Linux", false},    // the family
                                           FilterCase{"LX-00012", false}));

} // namespace
} // namespace netlark
