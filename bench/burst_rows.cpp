#include "bench/burst_rows.h"

#include "cameras/received_datagram.h"
#include "tools/camsim/burst_announcements.h"

#include <algorithm>
#include <random>
#include <variant>

namespace netlark::bench {

std::vector<ReceiveEvent> shuffledBurstEvents(std::size_t count) {
    std::uint32_t key = 1;
    const std::vector<Answer> announcements = burstAnnouncements(
        static_cast<std::uint32_t>(count), BurstFamily::Mixed, [&key] { return key++; });
    std::vector<ReceiveEvent> events(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> bytes = answerBytes(announcements[i]);
        std::ranges::copy(bytes, events[i].buffer.begin());
        events[i].result = static_cast<int>(bytes.size());
    }
    std::shuffle(events.begin(), events.end(), std::mt19937{20240611});
    return events;
}

std::vector<Camera> shuffledBurstCameras(std::size_t count) {
    std::vector<Camera> cameras;
    cameras.reserve(count);
    for (const ReceiveEvent& event : shuffledBurstEvents(count)) {
        cameras.push_back(std::get<ListCamera>(actionForDatagram(event.bytes())).camera);
    }
    return cameras;
}

} // namespace netlark::bench
