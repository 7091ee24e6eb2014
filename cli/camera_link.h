#pragma once

#include "cameras/camera_table.h"
#include "cameras/received_datagram.h"
#include "session/batch_run.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace netlark {

/// The command line's way to the cameras: the request socket, the receiver
/// on port 1168, and a plain loop that waits on the receiver with a timeout
/// and hands on what arrives.
class CameraLink {
public:
    using Clock = std::chrono::steady_clock;
    /// Called for each datagram that arrives, with the adapter it came in on.
    using Handler = std::function<void(const DatagramAction& action, unsigned arrivalInterface)>;

    CameraLink();
    ~CameraLink();
    CameraLink(const CameraLink&) = delete;
    CameraLink& operator=(const CameraLink&) = delete;

    /// Opens both sockets and sends both discovery requests; the reason it
    /// could not, as a message for the user.
    std::optional<std::string> openAndScan();

    /// A job's change request, through the adapter its camera was heard on.
    bool sendChange(const BatchJob& job);

    /// Hands on everything that arrives until `deadline`, or until `done`
    /// says so after a datagram.
    void receiveUntil(Clock::time_point deadline, const Handler& handle,
                      const std::function<bool()>& done = {});

    /// Runs a batch to its end, receiving meanwhile; `list` sees everything
    /// that arrives as well.
    void runBatch(BatchRun& batch, const Handler& list = {});

    /// Announcements until `deadline` listed in `table` (each camera once);
    /// stops early when `done` says so.
    void scanInto(CameraTable& table, Clock::time_point deadline,
                  const std::function<bool()>& done = {});

private:
    std::optional<std::string> open();
    /// Both discovery requests, out of every adapter. False when one could not leave.
    bool sendDiscovery();
    void wake();

    UdpRequestSender m_sender;
    Receiver m_receiver;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_pending = false;
};

} // namespace netlark
