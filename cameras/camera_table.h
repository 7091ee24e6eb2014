#pragma once

#include "cameras/address_index.h"
#include "cameras/camera.h"
#include "cameras/cell_text.h"

#include <cstddef>
#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <optional>
#include <unordered_set>

namespace netlark {

/// The discovered cameras, kept in ascending order of their serial number
/// (compared case-insensitively; equal serials keep arrival order). The only
/// record of what a scan found.
///
/// A camera is listed once: an announcement equal in every value to a listed
/// camera's adds nothing, so a camera heard through two adapters, or
/// answering two requests, takes one row. The table holds at most
/// `rowLimit` rows, so a host announcing endless made-up serials cannot
/// exhaust memory. The cameras are also known by IP address, so cameras that
/// share one are found without a walk of the table.
class CameraTable {
public:
    static constexpr int ROW_LIMIT = 65536;

    explicit CameraTable(int rowLimit = ROW_LIMIT);

    /// Lists a camera where its serial belongs and returns the index it took;
    /// nullopt, changing nothing, when it is listed already or the table is
    /// full. `arrivalAdapter` is the adapter it was heard on, kept beside it.
    std::optional<int> insert(const Camera& camera, AdapterIndex arrivalAdapter = 0);

    /// Gives the camera at `index` new values, in place of its old ones, and
    /// returns the index it has now: the same unless its serial moved it. It
    /// keeps its place among equal serials and the adapter it was heard on.
    /// The index must exist.
    int replace(int index, const Camera& camera);

    /// The camera at a sorted index; the index must exist.
    const Camera& camera(int index) const;
    /// The adapter the camera at a sorted index was first heard on (0:
    /// unknown); the index must exist.
    AdapterIndex arrivalAdapter(int index) const;

    /// The index of the first camera listed with this family and MAC address.
    std::optional<int> find(CameraFamily family, const MacAddress& mac) const;

    /// The first listed camera at `ip` with another MAC address than `mac`
    /// (see AddressIndex); nullptr when none.
    const Camera* otherCameraAt(const Ipv4Address& ip, const MacAddress& mac) const;

    int size() const;
    /// No camera can be added until the table is cleared.
    bool full() const;
    void clear();

private:
    /// A camera, its serial folded to lower case (the sort key, folded once
    /// rather than at every comparison), the order it arrived in, which
    /// breaks ties between equal serials, and the adapter it came in on.
    struct Entry {
        Entry(const Camera& camera, std::uint64_t arrival, AdapterIndex arrivalAdapter);

        Camera camera;
        CellText sortKey;
        std::uint64_t arrival;
        AdapterIndex arrivalAdapter;
    };

    struct SerialOrder {
        bool operator()(const Entry& left, const Entry& right) const;
    };

    // A balanced tree that also knows each node's rank: inserting, finding the
    // index a camera took and reading a camera by index all stay logarithmic,
    // so a burst of thousands of announcements is listed in n log n, and an
    // entry, once stored, never moves.
    using SortedEntries =
        __gnu_pbds::tree<Entry, __gnu_pbds::null_type, SerialOrder, __gnu_pbds::rb_tree_tag,
                         __gnu_pbds::tree_order_statistics_node_update>;

    /// The listed entries by their values, and by family and MAC. The tree
    /// never moves a stored entry, so pointers into it stay valid until it
    /// is cleared.
    struct SameValues {
        bool operator()(const Entry* left, const Entry* right) const {
            return left->camera == right->camera;
        }
    };
    struct ValuesHash {
        std::size_t operator()(const Entry* entry) const;
    };
    struct SameIdentity {
        bool operator()(const Entry* left, const Entry* right) const {
            return sameCamera(left->camera, right->camera);
        }
    };
    struct IdentityHash {
        std::size_t operator()(const Entry* entry) const;
    };

    SortedEntries m_entries;
    std::unordered_set<const Entry*, ValuesHash, SameValues> m_listed;
    void forget(const Entry& entry);
    void remember(const Entry& entry);

    /// The first entry listed of each camera.
    std::unordered_set<const Entry*, IdentityHash, SameIdentity> m_byIdentity;
    AddressIndex m_addresses;
    std::uint64_t m_arrivals = 0;
    int m_rowLimit;
};

} // namespace netlark
