#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What must hold for any input of each fuzz target. Each check runs the code
// under test on the input and throws CheckFailed (fuzz/checks/require.h) when
// a property does not hold; the sanitizers catch what the checks cannot see.
namespace netlark::fuzzing {

using Input = std::span<const std::uint8_t>;

/// The first 124 bytes (zero-padded) as a Linux reply: decoded as the wire
/// tables say, the same under any key, announcements and results survive a
/// round trip through the camera's encoders.
void checkLinuxReply(Input input);

/// The first 40 bytes (zero-padded) as a VxWorks reply: opcode rule,
/// announcement fields, round trips through the camera's encoders.
void checkVxWorksReply(Input input);

/// The first 124 bytes as a request a camera receives: decoded as the wire
/// tables say, and a decoded request rebuilt by Netlark's builders decodes the same.
void checkLinuxRequest(Input input);

/// The first 50 bytes as a VxWorks request a camera receives.
void checkVxWorksRequest(Input input);

/// A datagram of any length through the whole receive path below the window:
/// the right action for its length and content, a listed camera's record
/// and its texts holding what the camera announced, and a change request
/// built from the record without editing sending every field of the
/// announcement back, byte for byte.
void checkReceivePath(Input input);

/// A scan's announcements (a control byte each: odd Linux, even VxWorks,
/// 0xFF a rescan, then the announcement's bytes) through the receive path
/// into the camera table: every camera listed once (a repeat of every value
/// of a listed one adds none), in serial order, at the index insert()
/// reports, its values intact and found by its family and MAC.
void checkCameraTable(Input input);

/// Any text as a CSV file: read without fault or with a fault on a line it
/// has, records on lines in order, and what was read, written again with
/// every field quoted, reads the same.
void checkCsvReader(Input input);

/// Any text as an apply file: its faults in the order of their lines, or
/// rows each for a camera of its own, with addresses and credentials a
/// camera may be sent.
void checkApplyFile(Input input);

/// Announcements (as checkCameraTable() takes them) listed, then written as
/// CSV, JSON and a table, and each read back: the same cameras, every byte
/// of a serial kept in JSON, nothing a spreadsheet or a terminal would act
/// on in CSV and the table.
void checkListings(Input input);

struct FuzzTarget {
    std::string_view name; // the executable, and the folder of its corpus and regressions
    void (*check)(Input);
};

inline constexpr std::array FUZZ_TARGETS{
    FuzzTarget{"fuzz_linux_reply", checkLinuxReply},
    FuzzTarget{"fuzz_vxworks_reply", checkVxWorksReply},
    FuzzTarget{"fuzz_linux_request", checkLinuxRequest},
    FuzzTarget{"fuzz_vxworks_request", checkVxWorksRequest},
    FuzzTarget{"fuzz_receive_path", checkReceivePath},
    FuzzTarget{"fuzz_camera_table", checkCameraTable},
    FuzzTarget{"fuzz_csv_reader", checkCsvReader},
    FuzzTarget{"fuzz_apply_file", checkApplyFile},
    FuzzTarget{"fuzz_listings", checkListings},
};

/// The check of a target named in FUZZ_TARGETS, or nullptr.
inline auto checkNamed(std::string_view name) -> void (*)(Input) {
    for (const FuzzTarget& target : FUZZ_TARGETS) {
        if (target.name == name) {
            return target.check;
        }
    }
    return nullptr;
}

} // namespace netlark::fuzzing
