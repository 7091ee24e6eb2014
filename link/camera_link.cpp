/*
 * Carries out the effects that need the camera link: sending discovery, sending a change and
 * reading local networks. Each result is handed to the session. Any other effect is left untouched
 * and answered with NotTheLinks.
 */
#include "link/camera_link.h"

namespace netlark {

namespace {

// The session hears of every send, failed or not, at time now, before the outcome is mapped to
// Done or SendFailed.
LinkEffect reportSent(bool ok, Session& session, Session::TimePoint now) {
    session.sent(ok, now);
    return ok ? LinkEffect::Done : LinkEffect::SendFailed;
}

} // namespace

LinkEffect performLinkEffect(const Effect& effect, CameraLink& link, Session& session,
                             Session::TimePoint now) {
    if (std::holds_alternative<effects::SendDiscovery>(effect)) {
        return reportSent(link.sendDiscovery(), session, now);
    }
    if (const auto* change = std::get_if<effects::SendChange>(&effect)) {
        return reportSent(link.sendChange(change->order), session, now);
    }
    if (std::holds_alternative<effects::ReadLocalNetworks>(effect)) {
        session.localNetworksRead(link.localNetworks());
        return LinkEffect::Done;
    }
    return LinkEffect::NotTheLinks;
}

} // namespace netlark
