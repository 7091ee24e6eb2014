#pragma once

#include "camera_setup_window.h"
#include "message_recorder.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "support/fake_camera_link.h"
#include "ui/camera_setup_dlg.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <vector>

namespace netlark::testing {

/// Lets a test see every message received traffic causes.
inline constexpr std::chrono::milliseconds NO_REPEAT_PAUSE{0};

/// The adapter every camera of these tests is heard on.
inline constexpr AdapterIndex CAMERA_ADAPTER = 2;

/// A Linux camera "serial" at 10.0.0.5, web port 81, gateway 10.0.0.1, mask
/// 255.255.255.0, DNS 8.8.4.4, carrying 10.0.0.5:554, MAC 00:1A:2B:3C:4D:5E.
LinuxAnnouncement linuxCamera(std::string_view serial);
/// A VxWorks camera "serial" at 192.168.1.20, gateway 192.168.1.1, mask
/// 255.255.0.0, DNS 1.1.1.1, carrying 192.168.1.20, MAC 00:0B:0C:0D:0E:0F.
VxWorksAnnouncement vxworksCamera(std::string_view serial);

template <typename Bytes> std::vector<std::uint8_t> bytesOf(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

/// The main window over a fake link: the test plays the cameras and the
/// network, with no socket.
class CameraSetupTest : public ::testing::Test {
protected:
    CameraSetupTest();

    /// Where linuxCamera() answers from.
    static constexpr Ipv4Address CAMERA_ADDRESS{10, 0, 0, 5};

    /// Builds the window, shows it and starts the run, as the program does.
    void openDialog(std::chrono::milliseconds guardPeriod = Session::GUARD_PERIOD,
                    std::chrono::milliseconds repeatPause = TrafficReports::REPEAT_PAUSE,
                    std::chrono::milliseconds roundInterval = Session::ROUND_INTERVAL);
    void TearDown() override;

    /// The camera's announcement, from its own address through CAMERA_ADAPTER.
    void announce(const LinuxAnnouncement& announcement);
    void announce(const VxWorksAnnouncement& announcement);
    /// A datagram through CAMERA_ADAPTER from `source`.
    void receive(std::span<const std::uint8_t> datagram,
                 const Ipv4Address& source = CAMERA_ADDRESS);

    bool waitForRows(int count);

    CameraSetupWindow window() const { return CameraSetupWindow(*dialog); }

    /// Every request the window sends; the networks it takes this computer to
    /// be on (read at every scan) are those of linuxCamera() and vxworksCamera().
    FakeCameraLink link;
    MessageRecorder messages;
    std::unique_ptr<CCameraSetupDlg> dialog;
};

} // namespace netlark::testing
