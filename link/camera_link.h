#pragma once

#include "cameras/change_request.h"
#include "protocol/addresses.h"
#include "session/session.h"
#include "transport/receive_event.h"

#include <functional>
#include <vector>

namespace netlark {

/// What a driver of the session does with the network: the sockets, the
/// requests, what arrives. An interface, so the window can be tested
/// without a network and with failures the system rarely gives.
class CameraLink {
public:
    virtual ~CameraLink() = default;

    /// Opens the request socket with broadcasting on, and binds the reply
    /// port so that replies queue from this moment on. A failure to bind is
    /// the first received event once receiving starts.
    virtual Session::LinkOpening open() = 0;
    /// Takes received events from now on; `wake` is called, from any thread
    /// and possibly coalesced, whenever events are waiting.
    virtual void startReceiving(std::function<void()> wake) = 0;
    /// The oldest received event not yet handled; nullptr when none waits.
    virtual const ReceiveEvent* nextEvent() = 0;
    /// The event nextEvent() gave has been handled.
    virtual void eventHandled() = 0;
    /// Both discovery requests out of every adapter, the Linux one first;
    /// false when one could not leave.
    virtual bool sendDiscovery() = 0;
    /// A change request through the adapter its camera was heard on.
    virtual bool sendChange(const ChangeOrder& order) = 0;
    /// The networks this computer is on now.
    virtual std::vector<SubnetAddress> localNetworks() = 0;
    /// Stops receiving; safe to call more than once.
    virtual void close() = 0;
};

/// What performLinkEffect() did.
enum class LinkEffect { NotTheLinks, Done, SendFailed };

/// Does an effect that is the link's (a send, reading the networks) and
/// reports back to the session.
LinkEffect performLinkEffect(const Effect& effect, CameraLink& link, Session& session,
                             Session::TimePoint now);

} // namespace netlark
