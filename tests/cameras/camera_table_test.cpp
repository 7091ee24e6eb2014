#include "cameras/camera_table.h"
#include "cameras/camera_text.h"
#include "sample_cameras.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace netlark {
namespace {

/// A camera with the given serial whose carried port tags it, so a test can
/// tell cameras with equal serials apart.
Camera cameraWith(std::string_view serial, std::uint16_t tag) {
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    announcement.serial = decltype(announcement.serial)::from(serial);
    announcement.carriedPort = tag;
    announcement.mac[4] = static_cast<std::uint8_t>(tag >> 8);
    announcement.mac[5] = static_cast<std::uint8_t>(tag);
    return cameraOf(announcement);
}

std::vector<std::string> column(const CameraTable& table, int column) {
    std::vector<std::string> result;
    for (int row = 0; row < table.size(); ++row) {
        result.emplace_back(cellText(table.camera(row), column).view());
    }
    return result;
}

TEST(CameraTable, CamerasKeepSerialOrderWithTheirOwnValues) {
    CameraTable table;
    const Camera b = cameraWith("B", 1);
    const Camera a = cameraWith("A", 2);
    EXPECT_EQ(table.insert(b), 0);
    EXPECT_EQ(table.insert(a), 0);
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.camera(0), a);
    EXPECT_EQ(table.camera(1), b);
}

struct InsertCase {
    std::vector<std::string> arrivals;
    std::vector<int> returnedIndices;
    std::vector<std::string> tagsInOrder; // column 8 of each row, top to bottom
};

class CameraTableInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(CameraTableInsert, ReturnsTheIndexTakenAndKeepsOrder) {
    CameraTable table;
    std::vector<int> returned;
    std::uint16_t tag = 0;
    for (const std::string& serial : GetParam().arrivals) {
        const std::optional<int> taken = table.insert(cameraWith(serial, tag++));
        ASSERT_TRUE(taken.has_value()) << serial;
        returned.push_back(*taken);
    }
    EXPECT_EQ(returned, GetParam().returnedIndices);
    EXPECT_EQ(column(table, COLUMN_CARRIED_PORT), GetParam().tagsInOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CameraTableInsert,
    ::testing::Values(
        // Case is ignored: a byte-wise comparison would put "B" before "a".
        InsertCase{{"B", "a"}, {0, 0}, {"1", "0"}},
        InsertCase{{"abd", "ABC", "Abe"}, {0, 0, 2}, {"1", "0", "2"}},
        // Equal serials, also in different case, keep arrival order.
        InsertCase{{"X", "X", "x", "W", "X"}, {0, 1, 2, 0, 4}, {"3", "0", "1", "2", "4"}},
        // A prefix sorts before the longer serial; digits before letters.
        InsertCase{{"CAM10", "CAM1", "CAMA", "CAM2"}, {0, 0, 2, 2}, {"1", "0", "3", "2"}}));

TEST(CameraTable, ClearEmptiesTheTableAndArrivalOrderStartsAfresh) {
    CameraTable table;
    table.insert(cameraWith("A", 0));
    table.insert(cameraWith("B", 1));
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.find(CameraFamily::Linux, cameraWith("A", 0).mac), std::nullopt);
    EXPECT_EQ(table.insert(cameraWith("S", 7)), 0);
    EXPECT_EQ(table.insert(cameraWith("S", 8)), 1);
    EXPECT_EQ(column(table, COLUMN_CARRIED_PORT), (std::vector<std::string>{"7", "8"}));
}

// A camera answers every copy of a request, and a broadcast answer arrives
// once per adapter: the same values are one camera, listed once, with the
// adapter it was first heard on. Any value that differs is another row.
TEST(CameraTable, SameValuesAreListedOnce) {
    CameraTable table;
    const Camera camera = cameraWith("CAM", 1);
    EXPECT_EQ(table.insert(camera, 3), 0);
    EXPECT_EQ(table.insert(camera, 4), std::nullopt);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table.arrivalAdapter(0), 3u);

    const std::vector<void (*)(Camera&)> changes{
        [](Camera& c) { c.family = CameraFamily::VxWorks; },
        [](Camera& c) { c.serial = decltype(c.serial)::from("CAN"); },
        [](Camera& c) { c.mac[0] ^= 1; },
        [](Camera& c) { c.settings.ip[3] ^= 1; },
        [](Camera& c) { c.settings.subnetMask[3] ^= 1; },
        [](Camera& c) { c.settings.gateway[3] ^= 1; },
        [](Camera& c) { c.settings.dns[3] ^= 1; },
        [](Camera& c) { c.webPort ^= 1; },
        [](Camera& c) { c.carriedAddress[3] ^= 1; },
        [](Camera& c) { c.carriedPort ^= 1; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Camera other = camera;
        changes[i](other);
        EXPECT_TRUE(table.insert(other).has_value()) << "value " << i << " differs";
    }
    EXPECT_EQ(table.size(), 1 + static_cast<int>(changes.size()));
}

// A camera is known by its family and MAC: the first one listed is found,
// whatever else it announced.
TEST(CameraTable, FindsACameraByFamilyAndMac) {
    CameraTable table;
    const Camera first = cameraWith("B", 5);
    Camera moved = first;
    moved.settings.ip = {10, 0, 0, 99};
    table.insert(cameraWith("C", 6));
    table.insert(first);
    table.insert(moved);
    EXPECT_EQ(table.find(CameraFamily::Linux, first.mac), 0);
    EXPECT_EQ(table.find(CameraFamily::VxWorks, first.mac), std::nullopt);
    EXPECT_EQ(table.find(CameraFamily::Linux, cameraWith("X", 99).mac), std::nullopt);
}

// Any host can announce endless made-up serials; the table stops at its limit
// until it is cleared, and a repeat of a listed row is still no new row.
TEST(CameraTable, HoldsNoMoreThanItsLimitUntilCleared) {
    CameraTable table(3);
    for (std::uint16_t tag = 0; tag < 3; ++tag) {
        EXPECT_TRUE(table.insert(cameraWith("C" + std::to_string(tag), tag)).has_value());
    }
    EXPECT_TRUE(table.full());
    EXPECT_EQ(table.insert(cameraWith("A", 9)), std::nullopt);
    EXPECT_EQ(table.insert(cameraWith("C0", 0)), std::nullopt);
    EXPECT_EQ(table.size(), 3);

    table.clear();
    EXPECT_FALSE(table.full());
    EXPECT_EQ(table.insert(cameraWith("A", 9)), 0);
    EXPECT_EQ(table.insert(cameraWith("C0", 0)), 1); // listed again after a rescan
}

TEST(CameraTable, ListsAtMost65536Cameras) {
    CameraTable table;
    Camera camera = cameraWith("C", 0);
    for (int number = 0; number < 65536; ++number) {
        camera.serial = decltype(camera.serial)::from(std::to_string(number));
        ASSERT_TRUE(table.insert(camera).has_value()) << number;
    }
    camera.serial = decltype(camera.serial)::from("one more");
    EXPECT_EQ(table.insert(camera), std::nullopt);
    EXPECT_EQ(table.size(), 65536);
}

// A live list gives a listed camera new values: it keeps its place among
// equal serials, moves with a new serial, and is known at its new address.
TEST(CameraTable, ReplacingACameraMovesItOnlyForANewSerial) {
    CameraTable table;
    for (const auto& [serial, tag] : {std::pair{"A", 1}, {"B", 2}, {"B", 3}, {"C", 4}}) {
        table.insert(cameraWith(serial, static_cast<std::uint16_t>(tag)));
    }
    Camera moved = cameraWith("B", 2);
    moved.settings.ip = {10, 0, 0, 99};
    EXPECT_EQ(table.replace(1, moved), 1) << "ahead of the other B, as before";
    EXPECT_EQ(table.otherCameraAt({10, 0, 0, 99}, MacAddress{}), &table.camera(1));
    EXPECT_EQ(table.otherCameraAt(cameraWith("B", 2).settings.ip, cameraWith("C", 4).mac),
              &table.camera(0))
        << "the old address is its no more: only the others are there";

    Camera renamed = moved;
    renamed.serial = decltype(renamed.serial)::from("D");
    EXPECT_EQ(table.replace(1, renamed), 3);
    EXPECT_EQ(column(table, COLUMN_SERIAL), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(table.find(CameraFamily::Linux, renamed.mac), 3);
    EXPECT_EQ(table.insert(renamed), std::nullopt) << "its new values are listed";
}

std::string folded(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// A large burst with many equal serials in mixed case: every insert reports
// where its row went, and the table ends sorted and stable.
TEST(CameraTable, ManyRowsStaySortedAndStable) {
    std::mt19937 random(7);
    CameraTable table;
    for (std::uint16_t tag = 0; tag < 10000; ++tag) {
        std::string serial = "cam" + std::to_string(random() % 500);
        if (random() % 2 == 0) {
            serial[0] = 'C';
        }
        const Camera camera = cameraWith(serial, tag);
        const std::optional<int> index = table.insert(camera);
        ASSERT_TRUE(index.has_value());
        ASSERT_EQ(table.camera(*index), camera);
    }
    ASSERT_EQ(table.size(), 10000);
    for (int i = 1; i < table.size(); ++i) {
        const std::string before = folded(table.camera(i - 1).serial.view());
        const std::string after = folded(table.camera(i).serial.view());
        ASSERT_LE(before, after) << "at row " << i;
        if (before == after) {
            ASSERT_LT(table.camera(i - 1).carriedPort, table.camera(i).carriedPort)
                << "at row " << i;
        }
    }
}

} // namespace
} // namespace netlark
