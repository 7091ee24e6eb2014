/*
 * Tests the checks that typed network settings go through. parseStrictAddress reads only four
 * plain decimal parts. isContiguousMask and inSameSubnet judge masks and subnets, and
 * isUsableHostAddress refuses reserved, network and broadcast addresses. settingsRefusal combines
 * them into the first refusal for a NetworkSettings, with its message and a reason. The refusal
 * cases also fix the order of the checks, so settings with several faults are reported by the one
 * checked first.
 */
#include "cameras/address_checks.h"
#include "cameras/messages.h"

#include <gtest/gtest.h>
#include <string>

namespace netlark {
namespace {

using namespace std::string_literals;

// One text and the address it must parse to, or std::nullopt where it must be refused.
struct StrictAddressCase {
    std::string text;
    std::optional<Ipv4Address> address;
};

class ParseStrictAddress : public ::testing::TestWithParam<StrictAddressCase> {};

TEST_P(ParseStrictAddress, AcceptsOnlyFourPlainDecimalParts) {
    EXPECT_EQ(parseStrictAddress(GetParam().text), GetParam().address) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseStrictAddress,
    ::testing::Values(
        StrictAddressCase{"10.0.0.5", Ipv4Address{10, 0, 0, 5}},
        StrictAddressCase{"0.0.0.0", Ipv4Address{0, 0, 0, 0}},
        StrictAddressCase{"255.255.255.255", Ipv4Address{255, 255, 255, 255}},
        StrictAddressCase{"192.168.100.20", Ipv4Address{192, 168, 100, 20}},
        // What the lenient reader of the table's cells takes, but a person
        // typing an address rarely means: short forms, other bases.
        StrictAddressCase{"10.1", std::nullopt}, StrictAddressCase{"167772161", std::nullopt},
        StrictAddressCase{"0x0A.0.0.1", std::nullopt}, StrictAddressCase{"012.0.0.1", std::nullopt},
        StrictAddressCase{"1.2.3.00", std::nullopt}, StrictAddressCase{"1.2.3.0255", std::nullopt},
        // Out of range, wrong shape, stray characters.
        StrictAddressCase{"", std::nullopt}, StrictAddressCase{"1.2.3.256", std::nullopt},
        StrictAddressCase{"256.0.0.0", std::nullopt}, StrictAddressCase{"1000.2.3.4", std::nullopt},
        StrictAddressCase{"1.2.3", std::nullopt}, StrictAddressCase{"1.2.3.4.5", std::nullopt},
        StrictAddressCase{"1..3.4", std::nullopt}, StrictAddressCase{".1.2.3.4", std::nullopt},
        StrictAddressCase{"1.2.3.4.", std::nullopt}, StrictAddressCase{" 1.2.3.4", std::nullopt},
        StrictAddressCase{"1.2.3.4 ", std::nullopt}, StrictAddressCase{"1. 2.3.4", std::nullopt},
        StrictAddressCase{"+1.2.3.4", std::nullopt}, StrictAddressCase{"1.-2.3.4", std::nullopt},
        StrictAddressCase{"10.0.0.5:81", std::nullopt},
        StrictAddressCase{"1.2.3.4\0"s, std::nullopt}));

// A mask and whether its one bits form a single unbroken run from the top bit.
struct MaskCase {
    Ipv4Address mask;
    bool contiguous;
};

class IsContiguousMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(IsContiguousMask, OnesMustComeFirst) {
    EXPECT_EQ(isContiguousMask(GetParam().mask), GetParam().contiguous);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, IsContiguousMask,
    ::testing::Values(MaskCase{{0, 0, 0, 0}, true}, MaskCase{{255, 255, 255, 255}, true},
                      MaskCase{{255, 255, 254, 0}, true}, MaskCase{{128, 0, 0, 0}, true},
                      MaskCase{{255, 255, 255, 254}, true}, MaskCase{{255, 0, 255, 0}, false},
                      MaskCase{{0, 255, 255, 255}, false}, MaskCase{{255, 255, 255, 1}, false},
                      MaskCase{{254, 255, 255, 255}, false}, MaskCase{{0, 0, 0, 1}, false}));

TEST(InSameSubnet, ComparesTheMaskedBitsOnly) {
    EXPECT_TRUE(inSameSubnet({10, 0, 0, 5}, {10, 0, 1, 200}, {255, 255, 254, 0}));
    EXPECT_FALSE(inSameSubnet({10, 0, 0, 5}, {10, 0, 1, 200}, {255, 255, 255, 0}));
    // A zero mask keeps no bits, so any two addresses share a subnet.
    EXPECT_TRUE(inSameSubnet({10, 0, 0, 5}, {200, 1, 1, 1}, {0, 0, 0, 0}));
    // A /32 keeps every bit, so only identical addresses match.
    EXPECT_FALSE(inSameSubnet({10, 0, 0, 5}, {10, 0, 0, 4}, {255, 255, 255, 255}));
}

struct HostCase {
    Ipv4Address ip;
    Ipv4Address mask;
    bool usable;
};

class IsUsableHostAddress : public ::testing::TestWithParam<HostCase> {};

TEST_P(IsUsableHostAddress, RefusesReservedNetworkAndBroadcastAddresses) {
    EXPECT_EQ(isUsableHostAddress(GetParam().ip, GetParam().mask), GetParam().usable);
}

// Masks named by prefix length.
constexpr Ipv4Address MASK_8{255, 0, 0, 0};
constexpr Ipv4Address MASK_24{255, 255, 255, 0};
constexpr Ipv4Address MASK_30{255, 255, 255, 252};
constexpr Ipv4Address MASK_31{255, 255, 255, 254};
constexpr Ipv4Address MASK_32{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Addresses, IsUsableHostAddress,
    ::testing::Values(
        HostCase{{10, 0, 0, 5}, MASK_24, true}, HostCase{{10, 0, 0, 0}, MASK_24, false},
        HostCase{{10, 0, 0, 255}, MASK_24, false},
        // The last address of the first half of a /23 is a host.
        HostCase{{10, 0, 0, 255}, {255, 255, 254, 0}, true}, HostCase{{10, 0, 0, 1}, MASK_30, true},
        HostCase{{10, 0, 0, 0}, MASK_30, false}, HostCase{{10, 0, 0, 3}, MASK_30, false},
        // Point-to-point /31: both addresses are hosts; /32: the one address is.
        HostCase{{10, 0, 0, 4}, MASK_31, true}, HostCase{{10, 0, 0, 5}, MASK_31, true},
        HostCase{{10, 0, 0, 0}, MASK_32, true}, HostCase{{10, 0, 0, 5}, {0, 0, 0, 0}, true},
        // Never a host, whatever the mask.
        HostCase{{0, 0, 0, 0}, MASK_32, false}, HostCase{{255, 255, 255, 255}, MASK_32, false},
        HostCase{{127, 0, 0, 1}, MASK_8, false}, HostCase{{127, 255, 255, 254}, MASK_32, false},
        HostCase{{224, 0, 0, 1}, MASK_32, false}, HostCase{{239, 255, 255, 254}, MASK_8, false},
        // The neighbours of those ranges are ordinary.
        HostCase{{126, 255, 255, 254}, MASK_8, true}, HostCase{{128, 0, 0, 1}, MASK_8, true},
        HostCase{{223, 255, 255, 254}, MASK_8, true}, HostCase{{240, 0, 0, 1}, MASK_8, true}));

// One settings value, the refusal message it must produce and the bracketed reason.
struct RefusalCase {
    const char* why;
    NetworkSettings settings;
    // std::nullopt when the settings must be accepted; reason is then not compared.
    std::optional<std::string_view> message;
    /// What the command line adds in brackets.
    std::string reason = {};
};

class SettingsRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SettingsRefusal, NamesTheFirstFaultyFieldAndWhy) {
    const RefusalCase& c = GetParam();
    const std::optional<AddressRefusal> refusal = settingsRefusal(c.settings);
    // Asserting presence first stops the test before *c.message is read when the two disagree.
    ASSERT_EQ(refusal.has_value(), c.message.has_value()) << c.why;
    if (refusal) {
        EXPECT_EQ(refusal->message, *c.message) << c.why;
        EXPECT_EQ(refusal->reason, c.reason) << c.why;
    }
}

/// 192.168.0.20/24 through 192.168.0.1, with the fields the case changes.
NetworkSettings settings(Ipv4Address ip, Ipv4Address mask = MASK_24,
                         Ipv4Address gateway = {192, 168, 0, 1}, Ipv4Address dns = {8, 8, 4, 4}) {
    return {ip, mask, gateway, dns};
}

constexpr Ipv4Address GOOD_IP{192, 168, 0, 20};
// Its third byte is all zeros between ones, a gap that makes it non-contiguous.
constexpr Ipv4Address BAD_MASK{255, 255, 0, 255};

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsRefusal,
    ::testing::Values(
        RefusalCase{"good", settings(GOOD_IP), std::nullopt},
        RefusalCase{"no gateway", settings(GOOD_IP, MASK_24, {0, 0, 0, 0}), std::nullopt},
        RefusalCase{"any DNS", settings(GOOD_IP, MASK_24, {192, 168, 0, 1}, {0, 0, 0, 0}),
                    std::nullopt},
        RefusalCase{"point-to-point", settings({10, 0, 0, 4}, MASK_31, {10, 0, 0, 5}),
                    std::nullopt},
        RefusalCase{"IP 0.0.0.0", settings({0, 0, 0, 0}), messages::INVALID_IP,
                    "0.0.0.0 means no address"},
        RefusalCase{"IP broadcast", settings({255, 255, 255, 255}), messages::INVALID_IP,
                    "255.255.255.255 is the broadcast address of every network"},
        RefusalCase{"IP loopback", settings({127, 0, 0, 1}), messages::INVALID_IP,
                    "127.0.0.1 is a loopback address"},
        RefusalCase{"IP multicast", settings({224, 0, 0, 1}), messages::INVALID_IP,
                    "224.0.0.1 is a multicast address"},
        RefusalCase{"IP network address", settings({192, 168, 0, 0}), messages::INVALID_IP,
                    "192.168.0.0 is the network address of 192.168.0.0/24"},
        RefusalCase{"IP subnet broadcast", settings({192, 168, 0, 255}), messages::INVALID_IP,
                    "192.168.0.255 is the broadcast address of 192.168.0.0/24"},
        RefusalCase{"mask", settings(GOOD_IP, BAD_MASK), messages::INVALID_SUBNET_MASK,
                    "255.255.0.255 has a gap: its ones must come first"},
        // Every address would be the camera's own network.
        RefusalCase{"mask 0.0.0.0", settings(GOOD_IP, {0, 0, 0, 0}, {0, 0, 0, 0}),
                    messages::INVALID_SUBNET_MASK, "0.0.0.0 leaves no network"},
        RefusalCase{"gateway outside", settings(GOOD_IP, MASK_24, {192, 168, 1, 1}),
                    messages::INVALID_GATEWAY, "192.168.1.1 is outside 192.168.0.0/24"},
        RefusalCase{"gateway network address", settings(GOOD_IP, MASK_24, {192, 168, 0, 0}),
                    messages::INVALID_GATEWAY,
                    "192.168.0.0 is the network address of 192.168.0.0/24"},
        RefusalCase{"gateway subnet broadcast", settings(GOOD_IP, MASK_24, {192, 168, 0, 255}),
                    messages::INVALID_GATEWAY,
                    "192.168.0.255 is the broadcast address of 192.168.0.0/24"},
        RefusalCase{"gateway is the camera", settings(GOOD_IP, MASK_24, GOOD_IP),
                    messages::INVALID_GATEWAY, "192.168.0.20 is the camera's own address"},
        RefusalCase{"gateway loopback", settings(GOOD_IP, MASK_24, {127, 0, 0, 1}),
                    messages::INVALID_GATEWAY, "127.0.0.1 is a loopback address"},
        // The order: an IP no camera may have comes first; the mask comes
        // before anything judged by it, the IP before the gateway.
        RefusalCase{"loopback IP, bad mask", settings({127, 0, 0, 1}, BAD_MASK),
                    messages::INVALID_IP, "127.0.0.1 is a loopback address"},
        RefusalCase{"network address IP, bad mask", settings({192, 168, 0, 0}, BAD_MASK),
                    messages::INVALID_SUBNET_MASK,
                    "255.255.0.255 has a gap: its ones must come first"},
        RefusalCase{"gateway outside, bad mask", settings(GOOD_IP, BAD_MASK, {10, 0, 0, 1}),
                    messages::INVALID_SUBNET_MASK,
                    "255.255.0.255 has a gap: its ones must come first"},
        RefusalCase{"network address IP, gateway outside",
                    settings({192, 168, 0, 0}, MASK_24, {10, 0, 0, 1}), messages::INVALID_IP,
                    "192.168.0.0 is the network address of 192.168.0.0/24"}));

} // namespace
} // namespace netlark
