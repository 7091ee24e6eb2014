#pragma once

#include "link/udp_camera_link.h"
#include "transport/program_receiver.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"

namespace netlark {

/// The link a command uses: the system's sockets, the receiver set up as
/// the program sets it up, this computer's adapters.
class ProgramLink {
public:
    ProgramLink();
    CameraLink& link() { return m_link; }

private:
    UdpRequestSender m_sender;
    Receiver m_receiver{PROGRAM_RECEIVER_OPTIONS};
    UdpCameraLink m_link;
};

} // namespace netlark
