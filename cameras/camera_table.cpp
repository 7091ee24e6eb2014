/*
 * Keeps discovered cameras in one order-statistics tree sorted by case-folded serial, so a camera
 * is read by index or gives its index in logarithmic time. Three indexes hold pointers into that
 * tree: m_listed by all values (it rejects exact repeats), m_byIdentity by family and MAC (the
 * first entry of each camera), and m_addresses by IP. remember and forget keep the three in step
 * with the tree. Any change to a stored entry goes through forget, erase and insert, so the
 * indexes never hold a pointer to an entry that is gone.
 */
#include "cameras/camera_table.h"

namespace netlark {

namespace {

// Folds ASCII letters only; bytes of 0x80 and above are left unchanged, so Latin-1 letters keep
// their case.
CellText foldedToLowerCase(std::string_view text) {
    CellText folded(text);
    for (char& c : folded.chars()) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// FNV-1a: the values are a few short byte strings.
constexpr std::size_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::size_t FNV_PRIME = 1099511628211ull;

template <typename Bytes> std::size_t hashBytes(std::size_t hash, const Bytes& bytes) {
    for (const auto byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * FNV_PRIME;
    }
    return hash;
}

// Mixing the family into the start value keeps a Linux and a VxWorks camera with the same MAC from
// starting out with the same hash.
std::size_t identityHash(const Camera& camera) {
    return hashBytes(FNV_OFFSET ^ static_cast<std::size_t>(camera.family), camera.mac);
}

} // namespace

CameraTable::Entry::Entry(const Camera& camera, std::uint64_t arrival, AdapterIndex arrivalAdapter)
    : camera(camera), sortKey(foldedToLowerCase(camera.serial.view())), arrival(arrival),
      arrivalAdapter(arrivalAdapter) {}

std::size_t CameraTable::ValuesHash::operator()(const Entry* entry) const {
    // Cameras that differ almost always differ in serial, MAC or address; the
    // other values only take part in the comparison.
    const Camera& camera = entry->camera;
    // Equal cameras share family, MAC, serial and IP, so SameValues can only match entries that
    // hash alike, as unordered_set needs.
    return hashBytes(hashBytes(identityHash(camera), camera.serial.view()), camera.settings.ip);
}

std::size_t CameraTable::IdentityHash::operator()(const Entry* entry) const {
    return identityHash(entry->camera);
}

CameraTable::CameraTable(int rowLimit) : m_rowLimit(rowLimit) {}

bool CameraTable::SerialOrder::operator()(const Entry& left, const Entry& right) const {
    // string_view compares characters as unsigned bytes, as the case folding
    // leaves them.
    const int order = left.sortKey.view().compare(right.sortKey.view());
    // m_arrivals only grows, so no two entries tie. The tree therefore never rejects an insert as
    // a duplicate key, and equal serials sort by arrival.
    return order != 0 ? order < 0 : left.arrival < right.arrival;
}

std::optional<int> CameraTable::insert(const Camera& camera, AdapterIndex arrivalAdapter) {
    if (full()) {
        return std::nullopt;
    }
    // The candidate takes the current count, but the counter moves only once the camera is
    // actually listed.
    Entry candidate{camera, m_arrivals, arrivalAdapter};
    // This compares every value of the camera, so the same camera with a changed mask, say, is
    // listed again as a new row.
    if (m_listed.contains(&candidate)) {
        return std::nullopt;
    }
    ++m_arrivals;
    // The newest arrival sorts after every equal serial already listed.
    const auto position = m_entries.insert(std::move(candidate)).first;
    remember(*position);
    // order_of_key gives the rank of the stored entry, which is its index in the sorted table.
    return static_cast<int>(m_entries.order_of_key(*position));
}

int CameraTable::replace(int index, const Camera& camera) {
    const auto old = m_entries.find_by_order(static_cast<std::size_t>(index));
    // Keeping the old arrival keeps the camera's place among equal serials, and keeping the
    // adapter records where it was first heard.
    Entry renewed{camera, old->arrival, old->arrivalAdapter};
    // forget must run before erase: it hashes and compares the entry, and it removes the pointers
    // the indexes hold into the node that erase frees.
    forget(*old);
    m_entries.erase(old);
    const auto position = m_entries.insert(std::move(renewed)).first;
    remember(*position);
    return static_cast<int>(m_entries.order_of_key(*position));
}

void CameraTable::remember(const Entry& entry) {
    m_listed.insert(&entry);
    m_byIdentity.insert(&entry);
    m_addresses.add(entry.camera);
}

void CameraTable::forget(const Entry& entry) {
    m_listed.erase(&entry);
    // An insert into m_byIdentity with an identity already present adds nothing, so this entry may
    // not be the one stored. It is erased only when the stored pointer is this very entry.
    if (const auto first = m_byIdentity.find(&entry);
        first != m_byIdentity.end() && *first == &entry) {
        m_byIdentity.erase(first);
    }
    m_addresses.remove(entry.camera);
}

const Camera& CameraTable::camera(int index) const {
    return m_entries.find_by_order(static_cast<std::size_t>(index))->camera;
}

AdapterIndex CameraTable::arrivalAdapter(int index) const {
    return m_entries.find_by_order(static_cast<std::size_t>(index))->arrivalAdapter;
}

std::optional<int> CameraTable::find(CameraFamily family, const MacAddress& mac) const {
    Camera wanted;
    wanted.family = family;
    wanted.mac = mac;
    // Only family and MAC take part in IdentityHash and SameIdentity, so a probe with arrival 0
    // and adapter 0 finds any listed entry of that camera.
    const Entry probe{wanted, 0, 0};
    const auto found = m_byIdentity.find(&probe);
    if (found == m_byIdentity.end()) {
        return std::nullopt;
    }
    // The set holds a pointer to the stored entry, and the tree ranks that entry to give its
    // index.
    return static_cast<int>(m_entries.order_of_key(**found));
}

const Camera* CameraTable::otherCameraAt(const Ipv4Address& ip, const MacAddress& mac) const {
    return m_addresses.otherCameraAt(ip, mac);
}

int CameraTable::size() const {
    return static_cast<int>(m_entries.size());
}

bool CameraTable::full() const {
    return size() >= m_rowLimit;
}

void CameraTable::clear() {
    // The indexes hold pointers into m_entries, so they are emptied before the tree frees its
    // nodes. Resetting m_arrivals restarts the arrival order.
    m_addresses.clear();
    m_byIdentity.clear();
    m_listed.clear();
    m_entries.clear();
    m_arrivals = 0;
}

} // namespace netlark
