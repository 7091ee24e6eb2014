/*
 * Tests how address conflicts in a CameraTable are found. addressTakenBy names another listed
 * camera already at the address asked for one camera. sameAddressAs names another camera sharing a
 * row's present address. listed() builds each table by inserting Linux sample announcements in
 * order, varied in serial, MAC tag, address and web port; rowOf finds the selected row by serial.
 * Rows with the same MAC tag never conflict with each other, and the web port plays no part.
 */
#include "cameras/address_conflicts.h"
#include "sample_cameras.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace netlark {
namespace {

struct Listed {
    std::string serial;
    std::uint8_t macTag; // the MAC's last byte: one tag, one camera
    Ipv4Address ip;
    std::uint16_t webPort;
};

/// The table after `cameras` were listed in this order, each the Linux
/// sample with the given serial, MAC, address and web port.
CameraTable listed(const std::vector<Listed>& cameras) {
    CameraTable table;
    for (const Listed& camera : cameras) {
        LinuxAnnouncement announcement = samples::linuxAnnouncement();
        announcement.serial = decltype(announcement.serial)::from(camera.serial);
        // Only the last MAC byte varies, so equal tags mean equal MACs.
        announcement.mac[5] = camera.macTag;
        announcement.settings.ip = camera.ip;
        announcement.webPort = camera.webPort;
        table.insert(cameraOf(announcement));
    }
    return table;
}

// Prints "(none)" for a null result, so expectations compare plain strings.
std::string serialOf(const Camera* camera) {
    return camera != nullptr ? std::string(camera->serial.view()) : "(none)";
}

// Returns the first row with the serial; a serial not in the table throws, since there is no row
// number to return.
int rowOf(const CameraTable& table, std::string_view serial) {
    for (int row = 0; row < table.size(); ++row) {
        if (table.camera(row).serial.view() == serial) {
            return row;
        }
    }
    throw std::logic_error("not listed");
}

struct ConflictCase {
    const char* why;
    std::vector<Listed> cameras;
    // Serial of the camera whose address change is checked.
    std::string selected;
    Ipv4Address newIp;
    std::string takenBy;        // what addressTakenBy() names
    std::string sameAsSelected; // what sameAddressAs() names for the selected camera
};

class AddressConflicts : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(AddressConflicts, NameAnotherCameraAtTheAddress) {
    const ConflictCase& c = GetParam();
    const CameraTable table = listed(c.cameras);
    const int selected = rowOf(table, c.selected);
    EXPECT_EQ(serialOf(addressTakenBy(table, table.camera(selected), c.newIp)), c.takenBy) << c.why;
    EXPECT_EQ(serialOf(sameAddressAs(table, selected)), c.sameAsSelected) << c.why;
}

// Two cameras at different addresses and on different web ports.
const std::vector<Listed> TWO_APART{{"A", 1, {10, 0, 0, 5}, 80}, {"B", 2, {10, 0, 0, 6}, 81}};
const std::vector<Listed> TWINS{
    {"A", 1, {10, 0, 0, 5}, 80}, {"B", 2, {10, 0, 0, 5}, 8080}, {"C", 3, {10, 0, 0, 5}, 80}};
// One camera heard twice, its web port changed between the two answers.
const std::vector<Listed> LISTED_TWICE{
    {"A", 1, {10, 0, 0, 5}, 80}, {"A", 1, {10, 0, 0, 5}, 81}, {"B", 2, {10, 0, 0, 6}, 80}};

// Asking for a camera's own present address is no conflict even when twins hold it, yet
// sameAddressAs still reports the twin.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressConflicts,
    ::testing::Values(
        ConflictCase{"a free address", TWO_APART, "A", {10, 0, 0, 7}, "(none)", "(none)"},
        ConflictCase{"another camera's address, its web port aside",
                     TWO_APART,
                     "A",
                     {10, 0, 0, 6},
                     "B",
                     "(none)"},
        ConflictCase{"its own address, sent back unchanged",
                     TWO_APART,
                     "B",
                     {10, 0, 0, 6},
                     "(none)",
                     "(none)"},
        ConflictCase{"its own address, though another camera has it too",
                     TWINS,
                     "B",
                     {10, 0, 0, 5},
                     "(none)",
                     "A"},
        ConflictCase{"the first of two others", TWINS, "C", {10, 0, 0, 5}, "(none)", "A"},
        ConflictCase{
            "the first camera listed at an address", TWINS, "A", {10, 0, 0, 5}, "(none)", "B"},
        ConflictCase{"a camera at the address, asked for by another",
                     LISTED_TWICE,
                     "B",
                     {10, 0, 0, 5},
                     "A",
                     "(none)"},
        ConflictCase{"a camera listed twice is no twin of itself",
                     LISTED_TWICE,
                     "A",
                     {10, 0, 0, 6},
                     "B",
                     "(none)"}));

TEST(AddressConflicts, AreForgottenWithTheRowsWhenTheTableIsCleared) {
    CameraTable table = listed(TWINS);
    table.clear();
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    announcement.settings.ip = {10, 0, 0, 9};
    table.insert(cameraOf(announcement));
    EXPECT_EQ(table.otherCameraAt({10, 0, 0, 5}, MacAddress{}), nullptr);
    EXPECT_EQ(sameAddressAs(table, 0), nullptr);
}

} // namespace
} // namespace netlark
