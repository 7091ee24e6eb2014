/*
 * Checks that parseMacAddress accepts only six two-digit hex pairs, in either letter case, all
 * joined by ':' or all by '-'. Any other text yields nullopt.
 */
#include "cameras/mac_address_text.h"

#include <gtest/gtest.h>

namespace netlark {
namespace {

struct MacCase {
    const char* text;
    std::optional<MacAddress> mac;
};

class ParseMacAddress : public ::testing::TestWithParam<MacCase> {};

TEST_P(ParseMacAddress, ReadsOnlySixHexPairsWithOneKindOfSeparator) {
    EXPECT_EQ(parseMacAddress(GetParam().text), GetParam().mac) << GetParam().text;
}

constexpr MacAddress MAC{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

// The rejected inputs have the wrong pair count, misplaced digits with the right length, a non-hex
// digit, a leading sign, a dot separator, or no text at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMacAddress,
    ::testing::Values(MacCase{"00:1A:2B:3C:4D:5E", MAC}, MacCase{"00:1a:2b:3c:4d:5e", MAC},
                      MacCase{"00-1A-2B-3C-4D-5E", MAC},
                      MacCase{"FF:FF:FF:FF:FF:FF", MacAddress{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                      MacCase{"00:1A-2B:3C:4D:5E", std::nullopt}, // mixed separators
                      MacCase{"00:1A:2B:3C:4D", std::nullopt},
                      MacCase{"00:1A:2B:3C:4D:5E:6F", std::nullopt},
                      MacCase{"0:1A:2B:3C:4D:5E0", std::nullopt},
                      MacCase{"00:1A:2B:3C:4D:5G", std::nullopt},
                      MacCase{"+0:1A:2B:3C:4D:5E", std::nullopt},
                      MacCase{"00.1A.2B.3C.4D.5E", std::nullopt}, MacCase{"", std::nullopt}));

} // namespace
} // namespace netlark
