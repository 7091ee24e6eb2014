#include "cameras/messages.h"
#include "session/batch_checks.h"
#include "tests/cameras/sample_cameras.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

/// Listed cameras A, B and C at 10.0.0.5, .6 and .7 of a /24, through 10.0.0.1.
Camera listedCamera(char serial) {
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    // 'A' gives 0 and 'C' gives 2, so the MAC's last byte and the address's last octet (5 +
    // number) differ from camera to camera.
    const auto number = static_cast<std::uint8_t>(serial - 'A');
    announcement.serial = decltype(announcement.serial)::from(std::string(1, serial));
    announcement.mac[5] = number;
    announcement.settings = {{10, 0, 0, static_cast<std::uint8_t>(5 + number)},
                             {255, 255, 255, 0},
                             {10, 0, 0, 1},
                             {10, 0, 0, 2}};
    return cameraOf(announcement);
}

/// Camera `serial` (on file line `line`) given the address 10.0.0.`last`.
BatchJob give(char serial, std::uint8_t last, int line) {
    const Camera camera = listedCamera(serial);
    NetworkSettings settings = camera.settings;
    settings.ip[3] = last;
    // Only the last octet changes: the mask, gateway and DNS stay the camera's, and the arrival
    // adapter is 0.
    return {line, camera.mac, ChangeOrder{camera, settings, "admin", "secret", 0}};
}

struct ChecksCase {
    const char* why;
    std::vector<BatchJob> jobs;
    /// Each refusal as "job: message (reason)".
    std::vector<std::string> refusals;
};

class BatchChecks : public ::testing::TestWithParam<ChecksCase> {};

TEST_P(BatchChecks, RefuseWhatWouldLeaveTwoCamerasOnOneAddress) {
    CameraTable table;
    for (const char serial : {'A', 'B', 'C'}) {
        table.insert(listedCamera(serial));
    }
    std::vector<std::string> refusals;
    // The refusals are compared as a vector, so their order matters: job 0's refusal comes before
    // job 1's.
    for (const JobRefusal& refusal : batchRefusals(table, GetParam().jobs)) {
        refusals.push_back(std::to_string(refusal.job) + ": " + refusal.message + " (" +
                           refusal.reason + ")");
    }
    EXPECT_EQ(refusals, GetParam().refusals) << GetParam().why;
}

BatchJob withGateway(BatchJob job, const Ipv4Address& gateway) {
    job.order->settings.gateway = gateway;
    return job;
}

BatchJob unchangedWithMask(char serial, const Ipv4Address& mask) {
    // 5 + serial - 'A' is the camera's own last octet, .5 for A, so the address stays. Setting the
    // same holed mask on both the camera and the order leaves the order unchanged, and the
    // last-but-one case expects such an order to pass unjudged.
    BatchJob job = give(serial, static_cast<std::uint8_t>(5 + serial - 'A'), 2);
    job.order->camera.settings.subnetMask = mask;
    job.order->settings.subnetMask = mask;
    return job;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchChecks,
    ::testing::Values(
        ChecksCase{"free addresses", {give('A', 50, 2), give('B', 51, 3)}, {}},
        ChecksCase{"a camera keeps its own address", {give('A', 5, 2)}, {}},
        ChecksCase{"the address of a camera the batch leaves alone",
                   {give('A', 6, 2)},
                   {"0: Error : IP Address already used by B ()"}},
        ChecksCase{"one new address for two cameras",
                   {give('A', 50, 2), give('B', 50, 3)},
                   {"1: Error : IP Address also given to A (on line 2)"}},
        // A swap needs a free address between its two halves: two runs.
        ChecksCase{"a swap",
                   {give('A', 6, 2), give('B', 5, 3)},
                   {"0: Error : IP Address already used by B, which this run readdresses too "
                    "(on line 3)",
                    "1: Error : IP Address already used by A, which this run readdresses too "
                    "(on line 2)"}},
        ChecksCase{"a chain",
                   {give('A', 6, 2), give('B', 50, 3)},
                   {"0: Error : IP Address already used by B, which this run readdresses too "
                    "(on line 3)"}},
        ChecksCase{"addresses no camera may have",
                   {withGateway(give('A', 50, 2), {10, 0, 1, 1})},
                   {"0: Error : invalid Gateway Address format (10.0.1.1 is outside "
                    "10.0.0.0/24)"}},
        // Nothing is sent to a camera whose addresses stay as they are.
        ChecksCase{
            "an unchanged camera is not judged", {unchangedWithMask('A', {255, 0, 255, 0})}, {}},
        ChecksCase{"a camera not found is not judged",
                   {BatchJob{.line = 2, .mac = {1, 2, 3, 4, 5, 6}, .order = {}}},
                   {}}));

} // namespace
} // namespace netlark
