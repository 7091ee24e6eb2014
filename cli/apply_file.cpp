/*
 * Parses a CSV file of wanted camera changes. readApplyFile() splits the text with readCsv(), then
 * ApplyFileReader maps the known header names to field positions and reads each later record into
 * an ApplyRow. Along the way it checks the MAC, the address syntax, the mask, host usability and
 * the admin texts. Faults are collected rather than stopping at the first, and the result holds
 * either every row or every error, never both. Unknown columns are ignored, and only mac is
 * required.
 */
#include "cli/apply_file.h"

#include "cameras/address_checks.h"
#include "cameras/admin_text.h"
#include "cameras/listing_text.h"
#include "cameras/mac_address_text.h"
#include "cli/csv_reader.h"
#include "protocol/change_request_fields.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace netlark {

namespace {

constexpr std::string_view MAC = "mac";
constexpr std::string_view IP = "ip";
constexpr std::string_view GATEWAY = "gateway";
constexpr std::string_view MASK = "mask";
constexpr std::string_view DNS = "dns";
constexpr std::string_view ID = "id";
constexpr std::string_view PASSWORD = "password";
// Header names outside this list are skipped, so a file may carry extra columns such as notes.
constexpr std::array KNOWN_COLUMNS{MAC, IP, GATEWAY, MASK, DNS, ID, PASSWORD};

// An all-zero gateway is taken as having no gateway and is exempt from the host checks.
constexpr Ipv4Address NO_GATEWAY{0, 0, 0, 0};

std::string_view trimmed(std::string_view text) {
    // Only spaces and tabs are trimmed.
    constexpr std::string_view BLANKS = " \t";
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

/// Header names compare in ASCII lower case, whatever the locale.
std::string columnName(std::string_view headerCell) {
    std::string name(trimmed(headerCell));
    // Only ASCII letters are folded, so "MAC" and "Mac" both name mac.
    std::ranges::transform(name, name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return name;
}

/// "ip \"10.0.0.256\": problem"
std::string cellFault(std::string_view column, std::string_view value, std::string_view problem) {
    std::string message(column);
    // The value is inserted as given, so the message shows the cell's text as read.
    message.append(" \"").append(value).append("\": ").append(problem);
    return message;
}

/// Reads the records after the header, one camera each, noting every fault.
class ApplyFileReader {
public:
    // A reader serves one table: read() moves its collected rows or errors out.
    std::variant<std::vector<ApplyRow>, std::vector<ApplyError>> read(const CsvTable& table);

private:
    bool readHeader(const CsvRecord& header);
    void readRow(const CsvRecord& record);

    /// The cell of a known column; empty when the file has no such column.
    std::string_view cell(const CsvRecord& record, std::string_view column) const;
    std::optional<MacAddress> readMac(const CsvRecord& record);
    std::optional<Ipv4Address> readAddress(const CsvRecord& record, std::string_view column);
    std::optional<Ipv4Address> readMask(const CsvRecord& record);
    std::optional<std::string> readAdminText(const CsvRecord& record, std::string_view column);
    void checkHostAddresses(const CsvRecord& record, const ApplyRow& row);

    void fail(int line, std::string message) { m_errors.push_back({line, std::move(message)}); }

    // Maps a known column name to its field index; std::less<> lets find() take a string_view
    // without building a string.
    std::map<std::string, std::size_t, std::less<>> m_columns;
    // The number of cells every non-blank record must have, unknown columns included.
    std::size_t m_headerWidth = 0;
    // Maps each MAC to the line that first named it, so a repeat can cite that line.
    std::map<MacAddress, int> m_macLines;
    std::vector<ApplyRow> m_rows;
    std::vector<ApplyError> m_errors;
};

std::variant<std::vector<ApplyRow>, std::vector<ApplyError>>
ApplyFileReader::read(const CsvTable& table) {
    if (table.records.empty()) {
        return std::vector<ApplyError>{{1, "the file is empty: it needs a header row"}};
    }
    const CsvRecord& header = table.records.front();
    // Header faults stop the reading, since without a mac column no row could name its camera.
    if (!readHeader(header)) {
        return std::move(m_errors);
    }
    for (auto record = table.records.begin() + 1; record != table.records.end(); ++record) {
        readRow(*record);
    }
    // The "no cameras" error is added only when nothing else failed, for example when the header
    // is followed by blank rows alone.
    if (m_errors.empty() && m_rows.empty()) {
        fail(header.line, "no cameras: the header row is not followed by any");
    }
    // Any error, even one row's, discards all the rows.
    if (!m_errors.empty()) {
        return std::move(m_errors);
    }
    return std::move(m_rows);
}

bool ApplyFileReader::readHeader(const CsvRecord& header) {
    m_headerWidth = header.fields.size();
    for (std::size_t index = 0; index < header.fields.size(); ++index) {
        std::string name = columnName(header.fields[index]);
        if (std::ranges::find(KNOWN_COLUMNS, name) == KNOWN_COLUMNS.end()) {
            continue;
        }
        // When a known column is named twice, the first position is kept and the repeat is
        // reported; unknown columns may repeat freely.
        if (!m_columns.emplace(name, index).second) {
            fail(header.line, "the column " + name + " is named twice");
        }
    }
    if (!m_columns.contains(MAC)) {
        // A spreadsheet set to another list separator saves "mac;ip;...".
        const bool semicolons =
            header.fields.size() == 1 && header.fields[0].find(';') != std::string::npos;
        fail(header.line, semicolons ? "no mac column: the columns are separated by ';'; save "
                                       "the file as UTF-8 CSV with commas"
                                     : "no mac column: each row must name its camera's MAC "
                                       "address");
    }
    return m_errors.empty();
}

void ApplyFileReader::readRow(const CsvRecord& record) {
    // Spreadsheets leave rows of empty cells, and editors lines of blanks.
    if (std::ranges::all_of(record.fields,
                            [](const std::string& field) { return trimmed(field).empty(); })) {
        return;
    }
    // A width mismatch reports the row and reads none of its cells.
    if (record.fields.size() != m_headerWidth) {
        fail(record.line, std::to_string(record.fields.size()) + " cells where the header has " +
                              std::to_string(m_headerWidth));
        return;
    }
    ApplyRow row;
    row.line = record.line;
    // Every cell is read even when the MAC fails, so one record reports all its bad cells at once.
    const std::optional<MacAddress> mac = readMac(record);
    row.ip = readAddress(record, IP);
    row.gateway = readAddress(record, GATEWAY);
    row.mask = readMask(record);
    row.dns = readAddress(record, DNS);
    // Host checks run after the mask is read, because readMask() has by then dropped a mask that
    // is not contiguous.
    checkHostAddresses(record, row);
    row.id = readAdminText(record, ID);
    row.password = readAdminText(record, PASSWORD);
    // A row whose MAC failed is not kept; its error already makes read() return errors.
    if (mac) {
        row.mac = *mac;
        m_rows.push_back(std::move(row));
    }
}

std::string_view ApplyFileReader::cell(const CsvRecord& record, std::string_view column) const {
    const auto found = m_columns.find(column);
    // csvCellValue() drops the leading quote that appendCsvField() adds before formula-like text,
    // so such a cell reads back as written.
    return found != m_columns.end() ? csvCellValue(record.fields[found->second])
                                    : std::string_view{};
}

std::optional<MacAddress> ApplyFileReader::readMac(const CsvRecord& record) {
    const std::string_view text = trimmed(cell(record, MAC));
    if (text.empty()) {
        fail(record.line, "mac is empty: each row must name its camera's MAC address");
        return std::nullopt;
    }
    const std::optional<MacAddress> mac = parseMacAddress(text);
    if (!mac) {
        fail(record.line,
             cellFault(MAC, text, "not a MAC address (six hex pairs separated by ':' or by '-')"));
        return std::nullopt;
    }
    // emplace() keeps the first line for a MAC; a repeat is reported with that line and its row is
    // not kept.
    const auto [earlier, first] = m_macLines.emplace(*mac, record.line);
    if (!first) {
        fail(record.line,
             cellFault(MAC, text, "the same camera as on line " + std::to_string(earlier->second)));
        return std::nullopt;
    }
    return mac;
}

std::optional<Ipv4Address> ApplyFileReader::readAddress(const CsvRecord& record,
                                                        std::string_view column) {
    const std::string_view text = trimmed(cell(record, column));
    // An empty address cell gives nullopt without an error.
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<Ipv4Address> address = parseStrictAddress(text);
    if (!address) {
        fail(record.line,
             cellFault(column, text, "not an IPv4 address (four numbers 0-255 separated by '.')"));
    }
    return address;
}

std::optional<Ipv4Address> ApplyFileReader::readMask(const CsvRecord& record) {
    const std::optional<Ipv4Address> mask = readAddress(record, MASK);
    if (mask && !isContiguousMask(*mask)) {
        fail(record.line, cellFault(MASK, trimmed(cell(record, MASK)),
                                    "not a subnet mask (its ones must come first)"));
        // A refused mask becomes nullopt, so the host checks fall back to the mask-free rule
        // rather than judge by that mask.
        return std::nullopt;
    }
    return mask;
}

std::optional<std::string> ApplyFileReader::readAdminText(const CsvRecord& record,
                                                          std::string_view column) {
    const std::string_view text = cell(record, column);
    // Admin texts are not trimmed: a space counts as part of the ID or password.
    if (text.empty()) {
        return std::nullopt;
    }
    if (!isAdminText(text)) {
        const std::string rule =
            "must be at most " + std::to_string(ADMIN_TEXT_WIDTH) + " printable ASCII characters";
        // A bad password's value is left out of the message, while a bad ID's value is quoted.
        fail(record.line, column == PASSWORD ? std::string(column) + ": " + rule
                                             : cellFault(column, text, rule));
    }
    // The text is returned even when refused; the recorded error already fails the whole file.
    return std::string(text);
}

void ApplyFileReader::checkHostAddresses(const CsvRecord& record, const ApplyRow& row) {
    // The note names the mask used, so a message shows which mask judged the address.
    const std::string maskNote =
        row.mask ? " with mask " + std::string(trimmed(cell(record, MASK))) : "";
    const auto usable = [&row](const Ipv4Address& address) {
        // With a mask, an address is judged against it; without one, only reserved addresses are
        // refused.
        return row.mask ? isUsableHostAddress(address, *row.mask) : !isReservedAddress(address);
    };
    if (row.ip && !usable(*row.ip)) {
        fail(record.line,
             cellFault(IP, trimmed(cell(record, IP)), "not a usable host address" + maskNote));
    }
    if (!row.gateway || *row.gateway == NO_GATEWAY) {
        return;
    }
    const std::string_view gateway = trimmed(cell(record, GATEWAY));
    if (!usable(*row.gateway)) {
        fail(record.line, cellFault(GATEWAY, gateway, "not a usable host address" + maskNote));
    } else if (row.ip && row.mask && !inSameSubnet(*row.ip, *row.gateway, *row.mask)) {
        fail(record.line, cellFault(GATEWAY, gateway,
                                    "outside the subnet of ip " +
                                        std::string(trimmed(cell(record, IP))) + maskNote));
    }
}

} // namespace

std::variant<std::vector<ApplyRow>, std::vector<ApplyError>> readApplyFile(std::string_view text) {
    auto csv = readCsv(text);
    if (auto* error = std::get_if<CsvError>(&csv)) {
        // A CSV syntax error becomes the only ApplyError, and no row is read.
        return std::vector<ApplyError>{{error->line, std::move(error->message)}};
    }
    // A fresh reader per call means no columns, MACs or errors carry over from an earlier file.
    return ApplyFileReader().read(std::get<CsvTable>(csv));
}

} // namespace netlark
