#include "cameras/camera_table.h"

namespace netlark {

namespace {

CellText foldedToLowerCase(std::string_view text) {
    CellText folded(text);
    for (char& c : folded.chars()) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

} // namespace

CameraTable::Entry::Entry(const CameraRow& row, std::uint64_t arrival, unsigned arrivalInterface)
    : row(row), sortKey(foldedToLowerCase(row.text(COLUMN_SERIAL))), arrival(arrival),
      arrivalInterface(arrivalInterface) {}

CameraTable::ListedRow CameraTable::keyOf(const CameraRow& row) {
    // Rows that differ almost always differ in serial, MAC or address; the
    // other texts only take part in the comparison. FNV-1a, as the texts are short.
    std::size_t hash = 14695981039346656037ull;
    for (const int column : {COLUMN_SERIAL, COLUMN_MAC, COLUMN_IP}) {
        for (const char c : row.text(column)) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        hash = (hash ^ 0xFF) * 1099511628211ull; // ends the cell
    }
    return {&row, hash};
}

CameraTable::CameraTable(int rowLimit) : m_rowLimit(rowLimit) {}

bool CameraTable::SerialOrder::operator()(const Entry& left, const Entry& right) const {
    // string_view compares characters as unsigned bytes, as the case folding
    // leaves them.
    const int order = left.sortKey.view().compare(right.sortKey.view());
    return order != 0 ? order < 0 : left.arrival < right.arrival;
}

std::optional<int> CameraTable::insert(const CameraRow& row, unsigned arrivalInterface) {
    ListedRow key = keyOf(row);
    if (full() || m_listed.contains(key)) {
        return std::nullopt;
    }
    // The newest arrival sorts after every equal serial already listed.
    const auto position = m_rows.insert(Entry{row, m_arrivals++, arrivalInterface}).first;
    key.row = &position->row;
    m_listed.insert(key);
    m_addresses.add(position->row);
    return static_cast<int>(m_rows.order_of_key(*position));
}

std::optional<int> CameraTable::insertionIndex(const CameraRow& row) const {
    if (full() || m_listed.contains(keyOf(row))) {
        return std::nullopt;
    }
    return static_cast<int>(m_rows.order_of_key(Entry{row, m_arrivals, 0}));
}

std::string_view CameraTable::cell(int row, int column) const {
    if (row < 0 || row >= size() || column < 0 || column >= CAMERA_COLUMN_COUNT) {
        return {};
    }
    return this->row(row).text(column);
}

const CameraRow& CameraTable::row(int index) const {
    return m_rows.find_by_order(static_cast<std::size_t>(index))->row;
}

unsigned CameraTable::arrivalInterface(int index) const {
    return m_rows.find_by_order(static_cast<std::size_t>(index))->arrivalInterface;
}

const CameraRow* CameraTable::otherCameraAt(const Ipv4Address& ip, std::string_view mac) const {
    return m_addresses.otherCameraAt(ip, mac);
}

int CameraTable::size() const {
    return static_cast<int>(m_rows.size());
}

bool CameraTable::full() const {
    return size() >= m_rowLimit;
}

void CameraTable::clear() {
    m_addresses.clear();
    m_listed.clear();
    m_rows.clear();
    m_arrivals = 0;
}

} // namespace netlark
