#pragma once

#include "link/udp_camera_link.h"
#include "transport/host_adapter.h"
#include "transport/network_adapters.h"
#include "transport/program_receiver.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"
#include "ui/camera_setup_dlg.h"

#include <memory>

namespace netlark::testing {

/// The link the program gives its window: the system's request socket, the
/// reply port's receiver set up as the program sets it up (see
/// PROGRAM_RECEIVER_OPTIONS), and this computer's adapters and networks.
struct ProgramLink {
    UdpRequestSender sender;
    Receiver receiver{PROGRAM_RECEIVER_OPTIONS};
    UdpCameraLink link{sender, receiver, readHostAdapterAddress, localNetworks};
};

/// Builds the main window over `link` into `window`, shows it, waits until it
/// is active and starts the run, as the program does.
void openWindow(std::unique_ptr<CCameraSetupDlg>& window, CameraLink& link,
                Session::Options options = {});

} // namespace netlark::testing
