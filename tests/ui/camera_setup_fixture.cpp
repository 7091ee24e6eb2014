/*
 * Builds announcements for the two camera families with fixed settings. It feeds them, encoded,
 * into the fake link as if heard on CAMERA_ADAPTER from the camera's own address, and it opens and
 * destroys the dialog under test. The constructor clears the stored window settings and gives the
 * link its networks before any test opens the dialog. openDialog has to run before window() or
 * waitForRows(), since both go through the dialog pointer.
 */
#include "camera_setup_fixture.h"

#include "program_window.h"
#include "ui/window_settings.h"

#include <QAbstractItemModel>
#include <QTest>

namespace netlark::testing {

namespace {

// The key passed to encodeLinuxAnnouncement; VxWorks announcements are encoded without one.
constexpr std::uint32_t CAMERA_KEY = 0x13572468;

} // namespace

LinuxAnnouncement linuxCamera(std::string_view serial) {
    LinuxAnnouncement camera;
    camera.serial = FieldText<linux_layout::ANNOUNCE_SERIAL_WIDTH>::from(serial);
    camera.webPort = 81;
    // These settings feed the gateway, mask and DNS columns and the address fields a click fills.
    camera.settings = {.ip = {10, 0, 0, 5},
                       .subnetMask = {255, 255, 255, 0},
                       .gateway = {10, 0, 0, 1},
                       .dns = {8, 8, 4, 4}};
    // The carried address and port become the last two list columns and the carried_address and
    // carried_port columns of the CSV.
    camera.carriedAddress = {10, 0, 0, 5};
    camera.carriedPort = 554;
    camera.mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    return camera;
}

VxWorksAnnouncement vxworksCamera(std::string_view serial) {
    VxWorksAnnouncement camera;
    camera.serial = FieldText<vxworks_layout::ANNOUNCE_SERIAL_WIDTH>::from(serial);
    camera.mac = {0x00, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
    camera.settings = {.ip = {192, 168, 1, 20},
                       .subnetMask = {255, 255, 0, 0},
                       .gateway = {192, 168, 1, 1},
                       .dns = {1, 1, 1, 1}};
    camera.carriedAddress = {192, 168, 1, 20};
    return camera;
}

CameraSetupTest::CameraSetupTest() {
    // Each test's window starts as on a first start.
    WindowSettings().forget();
    link.networks = {{{10, 0, 0, 1}, {255, 255, 255, 0}}, {{192, 168, 0, 1}, {255, 255, 0, 0}}};
}

void CameraSetupTest::openDialog(std::chrono::milliseconds guardPeriod,
                                 std::chrono::milliseconds repeatPause,
                                 std::chrono::milliseconds roundInterval) {
    // openWindow builds the dialog into `dialog`, with the three timings forwarded unchanged.
    openWindow(
        dialog, link,
        {.guardPeriod = guardPeriod, .repeatPause = repeatPause, .roundInterval = roundInterval});
}

void CameraSetupTest::TearDown() {
    // Destroys the window inside the test's teardown, while link and messages still exist.
    dialog.reset();
}

void CameraSetupTest::announce(const LinuxAnnouncement& announcement) {
    link.receive(encodeLinuxAnnouncement(announcement, CAMERA_KEY), announcement.settings.ip,
                 CAMERA_ADAPTER);
}

void CameraSetupTest::announce(const VxWorksAnnouncement& announcement) {
    link.receive(encodeVxWorksAnnouncement(announcement), announcement.settings.ip, CAMERA_ADAPTER);
}

void CameraSetupTest::receive(std::span<const std::uint8_t> datagram, const Ipv4Address& source) {
    link.receive(datagram, source, CAMERA_ADAPTER);
}

// True once the model holds at least `count` rows, not exactly that many. Events are processed
// while it waits, and it returns false after 10 s.
bool CameraSetupTest::waitForRows(int count) {
    return QTest::qWaitFor([&] { return window().model().rowCount() >= count; }, 10000);
}

} // namespace netlark::testing
