#pragma once

#include "cameras/address_index.h"
#include "cameras/camera_row.h"

#include <cstddef>
#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace netlark {

/// The discovered cameras, kept in ascending order of their serial number
/// (column 0, compared case-insensitively; equal serials keep arrival order).
/// The only record of what a scan found.
///
/// A camera is listed once: an announcement whose nine texts equal a listed
/// row's adds nothing, so a camera heard through two adapters, or answering
/// two requests, takes one row. The table holds at most `rowLimit` rows, so
/// a host announcing endless made-up serials cannot exhaust memory. The
/// rows are also known by IP address, so cameras that share one are found
/// without a walk of the table.
class CameraTable {
public:
    static constexpr int ROW_LIMIT = 65536;

    explicit CameraTable(int rowLimit = ROW_LIMIT);

    /// Lists a row where its serial belongs and returns the index it took;
    /// nullopt, changing nothing, when the row is listed already or the
    /// table is full. `arrivalInterface` is the adapter the camera was heard
    /// on (0: unknown), kept beside its texts.
    std::optional<int> insert(const CameraRow& row, unsigned arrivalInterface = 0);

    /// The index insert() would give this row now, so a view can be told
    /// where a row goes before it is inserted; nullopt when it would not be
    /// listed.
    std::optional<int> insertionIndex(const CameraRow& row) const;

    /// The text of a cell; a row or column that does not exist reads as empty text.
    std::string_view cell(int row, int column) const;

    /// The row at a sorted index; the index must exist.
    const CameraRow& row(int index) const;

    /// The adapter the camera at a sorted index was first heard on (0:
    /// unknown); the index must exist.
    unsigned arrivalInterface(int index) const;

    /// The first listed camera at `ip` whose MAC address text is not `mac`
    /// (see AddressIndex); nullptr when none.
    const CameraRow* otherCameraAt(const Ipv4Address& ip, std::string_view mac) const;

    int size() const;
    /// No row can be added until the table is cleared.
    bool full() const;
    void clear();

private:
    /// A row, its serial folded to lower case (the sort key, folded once
    /// rather than at every comparison), the order it arrived in, which
    /// breaks ties between equal serials, and the adapter it came in on.
    struct Entry {
        Entry(const CameraRow& row, std::uint64_t arrival, unsigned arrivalInterface);

        CameraRow row;
        CellText sortKey;
        std::uint64_t arrival;
        unsigned arrivalInterface;
    };

    struct SerialOrder {
        bool operator()(const Entry& left, const Entry& right) const;
    };

    // A balanced tree that also knows each node's rank: inserting, finding the
    // index a row took and reading a row by index all stay logarithmic, so a
    // burst of thousands of announcements is listed in n log n, and a row,
    // once stored, never moves.
    using SortedRows =
        __gnu_pbds::tree<Entry, __gnu_pbds::null_type, SerialOrder, __gnu_pbds::rb_tree_tag,
                         __gnu_pbds::tree_order_statistics_node_update>;

    /// A listed row and the hash of its texts, worked out once per row.
    struct ListedRow {
        const CameraRow* row;
        std::size_t hash;
    };
    struct ListedRowHash {
        std::size_t operator()(const ListedRow& listed) const { return listed.hash; }
    };
    struct SameRowTexts {
        bool operator()(const ListedRow& left, const ListedRow& right) const {
            return *left.row == *right.row;
        }
    };
    static ListedRow keyOf(const CameraRow& row);

    SortedRows m_rows;
    /// The listed rows by their nine texts. The tree never moves a stored
    /// row, so pointers into it stay valid until it is cleared.
    std::unordered_set<ListedRow, ListedRowHash, SameRowTexts> m_listed;
    AddressIndex m_addresses;
    std::uint64_t m_arrivals = 0;
    int m_rowLimit;
};

} // namespace netlark
