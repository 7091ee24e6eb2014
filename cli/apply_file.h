#pragma once

#include "protocol/addresses.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace netlark {

/// One camera of an apply file and what to give it. An address left out
/// keeps the camera's current one; an ID or password left out is the
/// command's own.
struct ApplyRow {
    int line = 0;
    MacAddress mac{};
    std::optional<Ipv4Address> ip;
    std::optional<Ipv4Address> gateway;
    std::optional<Ipv4Address> mask;
    std::optional<Ipv4Address> dns;
    std::optional<std::string> id;
    std::optional<std::string> password;

    bool operator==(const ApplyRow&) const = default;
};

/// A fault of an apply file and the line it is on.
struct ApplyError {
    int line = 0;
    std::string message;

    bool operator==(const ApplyError&) const = default;
};

/// Reads an apply file: CSV (as readCsv() takes it) whose header row names
/// the columns, case-insensitively and with surrounding spaces ignored.
///   mac        required; six hex pairs separated by ':' or by '-'; each
///              camera once
///   ip, gateway, mask, dns
///              optional; a strict dotted address; an empty cell keeps the
///              camera's value; a mask must be contiguous
///   id, password
///              optional; at most 10 printable ASCII characters, taken as they
///              are; an empty cell leaves the command's own
/// Other columns are ignored, so what `scan --format csv` writes can be
/// applied as it is (a cell it wrote with a leading "'" for spreadsheets is
/// read without it); a known column named twice is a fault. Spaces around a
/// MAC or an address are ignored. A row whose every cell is blank is
/// skipped, as spreadsheets and editors leave such rows; any other row must
/// have as many cells as the header.
///
/// What the row alone shows of its addresses is checked here: an ip must be
/// a usable host address in the row's mask, and a gateway other than 0.0.0.0
/// a usable host address in the subnet of the row's ip and mask. Where the
/// row leaves the mask (or the ip) to the camera, only the addresses no
/// camera may have are refused: the rest needs the camera's current values,
/// known after a scan, and is the caller's to check on the settings it sends.
///
/// Every fault of the file is returned, each with its line, and no row when
/// there is one. A fault of the header row ends the reading, as the rows
/// cannot be read without it. A file without a camera row is a fault too.
/// A password never appears in a message.
std::variant<std::vector<ApplyRow>, std::vector<ApplyError>> readApplyFile(std::string_view text);

} // namespace netlark
