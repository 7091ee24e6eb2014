/*
 * Checks assignAddresses, which gives each checked camera of a batch a host address, counting up
 * from a start address within the mask's subnet. Each case gives the batch, the addresses of other
 * listed cameras and of this computer, and the expected result. A whole-result std::nullopt means
 * the subnet could not hold every checked camera. The test adds the batch cameras' present
 * addresses to the listed ones, so the function itself must tell a camera's own address from one
 * it may not take.
 */
#include "cameras/address_assignment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

using Assigned = std::vector<std::optional<Ipv4Address>>;

constexpr Ipv4Address MASK_24{255, 255, 255, 0};
constexpr Ipv4Address GATEWAY{10, 0, 0, 1};

// Builds 10.0.0.x, the network every case counts in.
Ipv4Address at(std::uint8_t last) {
    return {10, 0, 0, last};
}

struct AssignmentCase {
    const char* what;
    Ipv4Address first;
    Ipv4Address mask;
    std::vector<AssignedCamera> batch;
    std::vector<Ipv4Address> otherCameras; // listed, not in the batch
    // Addresses this computer holds, which no camera may be given.
    std::vector<Ipv4Address> computer;
    // std::nullopt where the batch cannot all be placed, rather than a partial list.
    std::optional<Assigned> expected;
};

class AssignAddresses : public ::testing::TestWithParam<AssignmentCase> {};

TEST_P(AssignAddresses, CountsUpSkippingWhatIsTaken) {
    const AssignmentCase& c = GetParam();
    // Batch cameras are listed like any other, as they would be in the camera table.
    std::vector<Ipv4Address> listed = c.otherCameras;
    for (const AssignedCamera& camera : c.batch) {
        listed.push_back(camera.current);
    }
    EXPECT_EQ(assignAddresses(c.first, c.mask, GATEWAY, c.batch, {listed, c.computer}), c.expected)
        << c.what;
}

// Cameras fresh from the box all sit on the factory address 10.0.0.100.
const AssignedCamera FACTORY{at(100), true};

INSTANTIATE_TEST_SUITE_P(
    Cases, AssignAddresses,
    ::testing::Values(
        AssignmentCase{"counts up in order",
                       at(20),
                       MASK_24,
                       {FACTORY, FACTORY, FACTORY},
                       {},
                       {},
                       Assigned{at(20), at(21), at(22)}},
        AssignmentCase{"skips other cameras' addresses, this computer's and the gateway",
                       at(1),
                       MASK_24,
                       {FACTORY, FACTORY, FACTORY},
                       {at(2), at(4)},
                       {at(3)},
                       Assigned{at(5), at(6), at(7)}},
        AssignmentCase{"a camera may keep its own address, but never take another batch "
                       "camera's present one",
                       at(30),
                       MASK_24,
                       {{at(31), true}, {at(30), true}},
                       {},
                       {},
                       Assigned{at(31), at(32)}},
        AssignmentCase{"unchecked cameras get nothing and keep their places",
                       at(20),
                       MASK_24,
                       {FACTORY, {at(7), false}, FACTORY},
                       {},
                       {},
                       Assigned{at(20), std::nullopt, at(21)}},
        AssignmentCase{"starts past the network address",
                       at(0),
                       MASK_24,
                       {FACTORY},
                       {},
                       {},
                       Assigned{at(2)}}, // .1 is the gateway
        AssignmentCase{"never the broadcast address: the subnet runs out",
                       at(253),
                       MASK_24,
                       {FACTORY, FACTORY, FACTORY},
                       {},
                       {},
                       std::nullopt},
        AssignmentCase{"the last host address is used",
                       at(253),
                       MASK_24,
                       {FACTORY, FACTORY},
                       {},
                       {},
                       Assigned{at(253), at(254)}},
        AssignmentCase{"a /30 holds two hosts",
                       at(4),
                       {255, 255, 255, 252},
                       {FACTORY, FACTORY, FACTORY},
                       {},
                       {},
                       std::nullopt},
        AssignmentCase{"counting never wraps past 255.255.255.255",
                       {255, 255, 255, 254},
                       {255, 255, 255, 255},
                       {FACTORY, FACTORY},
                       {},
                       {},
                       std::nullopt}));

} // namespace
} // namespace netlark
