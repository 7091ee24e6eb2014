/*
 * SessionHarness drives a Session as the application shell would, on a clock that moves only when
 * told. Each input call feeds the session and then drains it, performing every effect it queued
 * until none remain. Performing an effect records it in public fields that tests read, and for
 * sends and message boxes it answers the session at the current time, so a whole exchange runs
 * within one call. Wake requests are kept and fired by advance. announce and answer build encoded
 * datagrams, so the session's decoding runs as well.
 */
#include "session_harness.h"

#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "session/overloaded.h"

#include <algorithm>

namespace netlark::testing {

namespace {

template <typename Bytes>
ReceiveEvent datagram(const Bytes& bytes, const Ipv4Address& source, AdapterIndex adapter) {
    ReceiveEvent event;
    event.kind = ReceiveEvent::Kind::Datagram;
    event.result = static_cast<int>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), event.buffer.begin());
    event.arrivalAdapter = adapter;
    event.source = source;
    return event;
}

// Copies the camera's fields so that encoding gives the announcement the camera itself would send.
LinuxAnnouncement linuxAnnouncementOf(const Camera& camera) {
    LinuxAnnouncement announcement;
    announcement.serial = decltype(announcement.serial)::from(camera.serial.view());
    announcement.webPort = camera.webPort;
    announcement.settings = camera.settings;
    announcement.carriedAddress = camera.carriedAddress;
    announcement.carriedPort = camera.carriedPort;
    announcement.mac = camera.mac;
    return announcement;
}

// The VxWorks announcement carries no web port and no carried port.
VxWorksAnnouncement vxworksAnnouncementOf(const Camera& camera) {
    VxWorksAnnouncement announcement;
    announcement.serial = decltype(announcement.serial)::from(camera.serial.view());
    announcement.mac = camera.mac;
    announcement.settings = camera.settings;
    announcement.carriedAddress = camera.carriedAddress;
    return announcement;
}

// One key for every encoded Linux datagram, announcements and results alike.
constexpr std::uint32_t CAMERA_KEY = 0x600DCAFE;

} // namespace

SessionHarness::SessionHarness(Session::Options options) : session(options) {}

void SessionHarness::start(Session::LinkOpening opening) {
    session.start(opening);
    drain();
}

void SessionHarness::drain() {
    // Performing an effect can queue more effects, which the same loop picks up until nextEffect
    // returns nothing.
    while (const std::optional<Effect> effect = session.nextEffect()) {
        perform(*effect);
    }
}

void SessionHarness::perform(const Effect& effect) {
    // Discovery and change sends share one count starting at 1; a count listed in failingSends is
    // reported as failed, so {2} fails the second send of either kind.
    const auto sent = [this] { return !failingSends.contains(++m_sends); };
    std::visit(
        Overloaded{
            [&](const effects::SendDiscovery&) {
                const bool ok = sent();
                // A failed discovery is not counted.
                discoveriesSent += ok ? 1 : 0;
                session.sent(ok, now);
            },
            [&](const effects::SendChange& change) {
                const bool ok = sent();
                // Only sends that succeeded are recorded, so changesSent.size() counts requests
                // that actually left.
                if (ok) {
                    changesSent.push_back(change.order);
                }
                session.sent(ok, now);
            },
            [&](const effects::StartReceiving&) { receiving = true; },
            [&](const effects::ReadLocalNetworks&) { session.localNetworksRead(localNetworks); },
            [&](const effects::RowListed& listed) { rowsListed.push_back(listed.row); },
            [&](const effects::ListCleared&) { ++listClears; },
            [&](const effects::RowChanged& changed) { rowsChanged.push_back(changed.row); },
            [&](const effects::RowMoved& moved) { rowsMoved.emplace_back(moved.from, moved.to); },
            [&](const effects::ClearSelection&) { ++selectionClears; },
            [&](const effects::CameraEvent& event) { events.push_back(event); },
            [&](const effects::ShowMessage& message) {
                messages.push_back(message.text);
                // Boxes are closed at once, except traffic boxes while holdTrafficBoxes is set,
                // which stay open until closeTrafficBox.
                if (message.source == effects::MessageSource::Traffic && holdTrafficBoxes) {
                    ++m_trafficBoxesOpen;
                } else {
                    session.messageClosed(message.source, now);
                }
            },
            [&](const effects::FillForm& fill) {
                form = fill.addresses;
                ++formFills;
            },
            [&](const effects::EnableRescan& rescan) { rescanEnabled = rescan.enabled; },
            [&](const effects::EnableChange& change) { changeEnabled = change.enabled; },
            [&](const effects::ShowStatus& shown) { status = shown.text; },
            [&](const effects::JobResult& result) { jobResults.push_back(result); },
            [&](const effects::BatchEnded&) { ++batchesEnded; },
            [&](const effects::CloseBatch&) { ++batchCloses; },
            [&](const effects::CamerasFound&) { ++camerasFound; },
            [&](const effects::WakeAt& wake) { m_wakeAt = wake.when; },
        },
        effect);
}

void SessionHarness::closeTrafficBox() {
    // Does nothing if no traffic box is held open.
    if (m_trafficBoxesOpen > 0) {
        --m_trafficBoxesOpen;
        session.messageClosed(effects::MessageSource::Traffic, now);
        drain();
    }
}

void SessionHarness::advance(Clock::duration by) {
    // Fires, in order, each wake that falls due by `until`, including one scheduled during a
    // drain; e.g. from 0 with a wake at 1 s, advance(1500ms) wakes at 1 s and then stops at 1.5 s.
    const Clock::time_point until = now + by;
    while (m_wakeAt && *m_wakeAt <= until) {
        // A wake already in the past fires at the current time, so the clock never goes back.
        now = std::max(now, *m_wakeAt);
        // Only the latest WakeAt is kept, and it is cleared before waking so that a new one can
        // replace it.
        m_wakeAt.reset();
        session.wake(now);
        drain();
    }
    now = until;
}

void SessionHarness::receive(const ReceiveEvent& event) {
    session.received(event, now);
    drain();
}

void SessionHarness::announce(const Camera& camera, AdapterIndex adapter) {
    if (camera.family == CameraFamily::Linux) {
        // An announcement comes from the camera's current address.
        receive(datagram(encodeLinuxAnnouncement(linuxAnnouncementOf(camera), CAMERA_KEY),
                         camera.settings.ip, adapter));
    } else {
        receive(datagram(encodeVxWorksAnnouncement(vxworksAnnouncementOf(camera)),
                         camera.settings.ip, adapter));
    }
}

void SessionHarness::answer(CameraFamily family, int opcode, const Ipv4Address& source,
                            AdapterIndex adapter) {
    if (family == CameraFamily::Linux) {
        // Linux results carry the opcode as 16 bits, encoded with the same key as the
        // announcements.
        receive(datagram(encodeLinuxResult(static_cast<std::uint16_t>(opcode), CAMERA_KEY), source,
                         adapter));
    } else {
        receive(datagram(encodeVxWorksResult(opcode), source, adapter));
    }
}

} // namespace netlark::testing
