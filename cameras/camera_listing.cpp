/*
 * Writes the whole camera table in table index order, as an aligned text table, as CSV and as
 * JSON. The text table takes the serial from terminalText and the other cells from cellText, then
 * pads each column to its widest cell, counted in UTF-8 characters. CSV and JSON both read a
 * camera through ListedCamera, which gives ten field texts in the order of FIELD_NAMES. Only the
 * two port fields are written bare in JSON; every other field goes through the shared CSV or JSON
 * quoting helpers.
 */
#include "cameras/camera_listing.h"

#include "cameras/camera_text.h"
#include "cameras/listing_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace netlark {

namespace {

/// The fields of a listed camera, in the order of the CSV header.
enum ListedField : std::size_t {
    // The enumerator order is the index into FIELD_NAMES and ListedCamera::cells, so adding or
    // moving a field means changing both in step.
    FIELD_SERIAL,
    FIELD_MAC,
    FIELD_FAMILY,
    FIELD_IP,
    FIELD_WEB_PORT,
    FIELD_GATEWAY,
    FIELD_MASK,
    FIELD_DNS,
    FIELD_CARRIED_ADDRESS,
    FIELD_CARRIED_PORT,
    FIELD_COUNT,
};

using ListedFields = std::array<std::string_view, FIELD_COUNT>;

constexpr ListedFields FIELD_NAMES{"serial",          "mac",         "family", "ip",
                                   "web_port",        "gateway",     "mask",   "dns",
                                   "carried_address", "carried_port"};

/// The camera's values as listed fields: the bare address, and the Linux web
/// port the list leaves out when it is the usual one.
struct ListedCamera {
    std::array<CellText, FIELD_COUNT> cells;

    // Unlike the IP cell, FIELD_IP holds the bare address, and the web port gets a field of its
    // own.
    explicit ListedCamera(const Camera& camera) {
        const bool linuxFamily = camera.family == CameraFamily::Linux;
        cells[FIELD_SERIAL] = CellText(camera.serial.view());
        cells[FIELD_MAC] = macText(camera.mac);
        cells[FIELD_FAMILY] = CellText(familyText(camera.family));
        cells[FIELD_IP] = dottedText(camera.settings.ip);
        // A Linux camera always gets its port here, 80 included, while a VxWorks camera gets an
        // empty field, which JSON writes as null.
        cells[FIELD_WEB_PORT] = linuxFamily ? CellText(std::to_string(camera.webPort)) : CellText();
        cells[FIELD_GATEWAY] = dottedText(camera.settings.gateway);
        cells[FIELD_MASK] = dottedText(camera.settings.subnetMask);
        cells[FIELD_DNS] = dottedText(camera.settings.dns);
        cells[FIELD_CARRIED_ADDRESS] = dottedText(camera.carriedAddress);
        // cellText gives the decimal port for Linux and an empty text for VxWorks, so this field
        // matches FIELD_WEB_PORT's rule.
        cells[FIELD_CARRIED_PORT] = cellText(camera, COLUMN_CARRIED_PORT);
    }

    ListedFields fields() const {
        ListedFields result;
        // The views point into cells, so the returned fields are valid only while this
        // ListedCamera lives; each caller uses them within one full expression.
        std::ranges::transform(cells, result.begin(), &CellText::view);
        return result;
    }
};

constexpr std::array<std::string_view, 7> TABLE_HEADERS{"Serial",  "MAC",  "Family", "IP",
                                                        "Gateway", "Mask", "DNS"};
using TableLine = std::array<std::string, TABLE_HEADERS.size()>;
constexpr std::size_t COLUMN_GAP = 2;

/// The characters of a UTF-8 text: every byte that does not continue one.
std::size_t characterCount(std::string_view utf8) {
    // A UTF-8 continuation byte has the form 10xxxxxx, so each character is counted once, at its
    // lead byte. For example, "é" (C3 A9) counts as 1.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

TableLine tableLine(const Camera& camera) {
    TableLine line{terminalText(camera.serial.view())};
    // This column order puts Family before IP, to match TABLE_HEADERS rather than the CameraColumn
    // order.
    constexpr std::array<int, TABLE_HEADERS.size() - 1> COLUMNS{
        COLUMN_MAC, COLUMN_FAMILY, COLUMN_IP, COLUMN_GATEWAY, COLUMN_SUBNET_MASK, COLUMN_DNS};
    for (std::size_t i = 0; i < COLUMNS.size(); ++i) {
        line[i + 1] = std::string(cellText(camera, COLUMNS[i]).view());
    }
    return line;
}

constexpr std::string_view CSV_LINE_END = "\r\n";

void appendCsvLine(std::string& out, const ListedFields& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        appendCsvField(out, fields[i]);
    }
    out += CSV_LINE_END;
}

bool isPortField(std::size_t field) {
    return field == FIELD_WEB_PORT || field == FIELD_CARRIED_PORT;
}

void appendJsonObject(std::string& out, const ListedFields& fields) {
    out += '{';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) {
            out += ", ";
        }
        appendJsonString(out, FIELD_NAMES[i]);
        out += ": ";
        // A port field holds only decimal digits or nothing, so it can go out unquoted as a JSON
        // number.
        if (!isPortField(i)) {
            appendJsonString(out, fields[i]);
        } else if (fields[i].empty()) {
            out += "null";
        } else {
            // The row writes its ports as plain decimal numbers.
            out += fields[i];
        }
    }
    out += '}';
}

} // namespace

std::string listingTable(const CameraTable& table) {
    std::vector<TableLine> lines;
    lines.reserve(static_cast<std::size_t>(table.size()) + 1);
    // The header line is the first line, so it takes part in the width measurement like any camera
    // line.
    std::ranges::copy(TABLE_HEADERS, lines.emplace_back().begin());
    for (int index = 0; index < table.size(); ++index) {
        lines.push_back(tableLine(table.camera(index)));
    }
    std::array<std::size_t, TABLE_HEADERS.size()> widths{};
    for (const TableLine& line : lines) {
        for (std::size_t column = 0; column < line.size(); ++column) {
            // Widths are in characters, not bytes, so a Latin-1 serial that terminalText turned
            // into two-byte UTF-8 still lines up.
            widths[column] = std::max(widths[column], characterCount(line[column]));
        }
    }
    std::string out;
    for (const TableLine& line : lines) {
        for (std::size_t column = 0; column < line.size(); ++column) {
            out += line[column];
            if (column + 1 < line.size()) {
                // Pads to the column width plus COLUMN_GAP. For example, with a width of 17 and
                // "MAC" (3 characters), 16 spaces follow. The last column gets no padding, so
                // lines carry no trailing spaces.
                out.append(widths[column] - characterCount(line[column]) + COLUMN_GAP, ' ');
            }
        }
        out += '\n';
    }
    return out;
}

std::string listingCsv(const CameraTable& table) {
    std::string out;
    // FIELD_NAMES has the same type as a camera's fields, so the header goes through the same
    // quoting as the rows.
    appendCsvLine(out, FIELD_NAMES);
    for (int index = 0; index < table.size(); ++index) {
        appendCsvLine(out, ListedCamera(table.camera(index)).fields());
    }
    return out;
}

std::string cameraJson(const Camera& camera) {
    std::string out;
    appendJsonObject(out, ListedCamera(camera).fields());
    return out;
}

std::string listingJson(const CameraTable& table) {
    std::string out = "[";
    for (int index = 0; index < table.size(); ++index) {
        // The first object starts on a new line and each later one after a comma, so the array has
        // no trailing comma.
        out += index == 0 ? "\n  " : ",\n  ";
        appendJsonObject(out, ListedCamera(table.camera(index)).fields());
    }
    // An empty table gives "[]" on one line.
    out += table.size() == 0 ? "]\n" : "\n]\n";
    return out;
}

} // namespace netlark
