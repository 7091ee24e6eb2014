#include "cameras/camera_table.h"
#include "cameras/received_datagram.h"
#include "fuzz/checks/announcements.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/require.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace netlark::fuzzing {

namespace {

/// A control byte that clears the table, as a rescan does.
constexpr std::uint8_t RESCAN = 0xFF;

bool serialBefore(std::string_view left, std::string_view right) {
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? byte + 32 : byte;
    };
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [&](char a, char b) { return fold(a) < fold(b); });
}

} // namespace

void checkCameraTable(Input input) {
    CameraTable table;
    std::vector<Camera> expected; // ascending serials, equal serials in arrival order
    while (!input.empty()) {
        const std::uint8_t control = input.front();
        input = input.subspan(1);
        if (control == RESCAN) {
            table.clear();
            expected.clear();
            continue;
        }
        const DatagramAction action = actionForDatagram(nextAnnouncement(control, input));
        const auto* listed = std::get_if<ListCamera>(&action);
        NETLARK_REQUIRE(listed != nullptr);

        // A camera that repeats every value of a listed one is that camera again.
        const Camera& camera = listed->camera;
        if (std::ranges::find(expected, camera) != expected.end()) {
            NETLARK_REQUIRE(!table.insert(camera).has_value());
            continue;
        }
        const auto place = std::upper_bound(
            expected.begin(), expected.end(), camera, [](const Camera& left, const Camera& right) {
                return serialBefore(left.serial.view(), right.serial.view());
            });
        const auto expectedIndex = static_cast<int>(place - expected.begin());
        expected.insert(place, camera);
        const std::optional<int> index = table.insert(camera);
        NETLARK_REQUIRE(index == expectedIndex);
        NETLARK_REQUIRE(table.camera(*index) == camera);
    }
    // Every camera that answered is listed once, in order, value for value,
    // and found by its family and MAC.
    NETLARK_REQUIRE(table.size() == static_cast<int>(expected.size()));
    for (int row = 0; row < table.size(); ++row) {
        const Camera& camera = expected[static_cast<std::size_t>(row)];
        NETLARK_REQUIRE(table.camera(row) == camera);
        const std::optional<int> found = table.find(camera.family, camera.mac);
        NETLARK_REQUIRE(found.has_value() && sameCamera(table.camera(*found), camera));
    }
}

} // namespace netlark::fuzzing
