/*
 * Builds a camera table from fuzz input, then writes it as CSV, JSON and a text table and reads
 * each listing back with readers separate from the writers. Each check requires one entry per
 * camera, in table order, holding that camera's field texts. Each check also requires that no
 * listing carries control bytes beyond line ends. All three checks run on the same finished table,
 * which may be empty.
 */
#include "cameras/camera_listing.h"
#include "cameras/camera_table.h"
#include "cameras/camera_text.h"
#include "cameras/listing_text.h"
#include "cameras/received_datagram.h"
#include "cli/csv_reader.h"
#include "fuzz/checks/announcements.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/json_reader.h"
#include "fuzz/checks/require.h"

#include <algorithm>

namespace netlark::fuzzing {

namespace {

/// The text a camera's fields read as in every listing, in the CSV's order.
std::vector<std::string> listedTexts(const Camera& camera) {
    // Only the Linux family has a web port and a carried port, so for any other family those two
    // texts are empty; the list holds ten texts either way.
    const bool linuxFamily = camera.family == CameraFamily::Linux;
    return {terminalText(camera.serial.view()),
            std::string(macText(camera.mac).view()),
            std::string(familyText(camera.family)),
            std::string(dottedText(camera.settings.ip).view()),
            linuxFamily ? std::to_string(camera.webPort) : "",
            std::string(dottedText(camera.settings.gateway).view()),
            std::string(dottedText(camera.settings.subnetMask).view()),
            std::string(dottedText(camera.settings.dns).view()),
            std::string(dottedText(camera.carriedAddress).view()),
            linuxFamily ? std::to_string(camera.carriedPort) : ""};
}

/// Neither a spreadsheet nor a terminal finds anything to act on: no
/// control character but the line ends, no cell it would take as a formula.
void checkCsv(const CameraTable& table) {
    const std::string csv = listingCsv(table);
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const auto byte = static_cast<unsigned char>(csv[i]);
        // Every byte below 0x20 must belong to a CRLF pair: a carriage return only right before a
        // line feed, a line feed only right after one, so a lone CR or LF anywhere fails.
        NETLARK_REQUIRE(byte >= 0x20 || (csv[i] == '\r' && csv[i + 1] == '\n') ||
                        (csv[i] == '\n' && i > 0 && csv[i - 1] == '\r'));
    }
    const auto read = readCsv(csv);
    NETLARK_REQUIRE(std::holds_alternative<CsvTable>(read));
    const std::vector<CsvRecord>& records = std::get<CsvTable>(read).records;
    // The first record is the header, so there is one more record than cameras and row r is
    // records[r + 1].
    NETLARK_REQUIRE(static_cast<int>(records.size()) == table.size() + 1);
    for (int row = 0; row < table.size(); ++row) {
        const std::vector<std::string>& fields = records[static_cast<std::size_t>(row) + 1].fields;
        const std::vector<std::string> expected = listedTexts(table.camera(row));
        NETLARK_REQUIRE(fields.size() == expected.size());
        for (std::size_t field = 0; field < fields.size(); ++field) {
            // The raw field is compared only through csvCellValue, so a serial such as =1+2 may be
            // written in another form as long as csvCellValue turns it back; the next line forbids
            // a raw cell starting with =, +, - or @.
            NETLARK_REQUIRE(std::string(csvCellValue(fields[field])) == expected[field]);
            NETLARK_REQUIRE(fields[field].empty() ||
                            std::string_view("=+-@").find(fields[field][0]) ==
                                std::string_view::npos);
        }
    }
}

const JsonObject& objectOf(const JsonValue& value) {
    // The reference points into the object held by the parsed document, so it is only good while
    // that document lives.
    const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&value.value);
    NETLARK_REQUIRE(object != nullptr);
    return **object;
}

// A missing key or a value that is not a string fails the check; a copy of the text is returned.
std::string stringAt(const JsonObject& object, std::string_view key) {
    const auto found = object.find(key);
    NETLARK_REQUIRE(found != object.end());
    const auto* text = std::get_if<std::string>(&found->second.value);
    NETLARK_REQUIRE(text != nullptr);
    return *text;
}

/// The JSON keeps every byte of a serial, control characters escaped.
void checkJson(const CameraTable& table) {
    const std::optional<JsonValue> document = readJson(listingJson(table));
    NETLARK_REQUIRE(document.has_value());
    const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&document->value);
    // The document must be an array with one element per camera, element i being camera i of the
    // table.
    NETLARK_REQUIRE(array != nullptr && static_cast<int>((*array)->size()) == table.size());
    for (int row = 0; row < table.size(); ++row) {
        const Camera& camera = table.camera(row);
        const JsonObject& object = objectOf((**array)[static_cast<std::size_t>(row)]);
        // latin1Of turns the decoded UTF-8 back into one byte per code point, so a serial byte
        // above 0x7F must reach the JSON as that single code point; a code point above 255 gives
        // nullopt, which never equals the serial.
        NETLARK_REQUIRE(latin1Of(stringAt(object, "serial")) == std::string(camera.serial.view()));
        NETLARK_REQUIRE(stringAt(object, "mac") == macText(camera.mac).view());
        NETLARK_REQUIRE(stringAt(object, "ip") == dottedText(camera.settings.ip).view());
        NETLARK_REQUIRE(stringAt(object, "gateway") == dottedText(camera.settings.gateway).view());
        NETLARK_REQUIRE(stringAt(object, "mask") == dottedText(camera.settings.subnetMask).view());
        NETLARK_REQUIRE(stringAt(object, "dns") == dottedText(camera.settings.dns).view());
    }
}

/// The table shows each camera on a line of its own, led by its serial.
void checkTable(const CameraTable& table) {
    const std::string text = listingTable(table);
    NETLARK_REQUIRE(std::ranges::none_of(
        text, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }));
    std::vector<std::string_view> lines;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        // The text must end in a line feed: a last line without one fails here instead of being
        // taken as a line.
        NETLARK_REQUIRE(end != std::string_view::npos);
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    // A header line, then one line per camera, so an empty table still yields exactly one line.
    NETLARK_REQUIRE(static_cast<int>(lines.size()) == table.size() + 1);
    for (int row = 0; row < table.size(); ++row) {
        const Camera& camera = table.camera(row);
        const std::string_view line = lines[static_cast<std::size_t>(row) + 1];
        NETLARK_REQUIRE(line.starts_with(terminalText(camera.serial.view())));
        NETLARK_REQUIRE(line.find(macText(camera.mac).view()) != std::string_view::npos);
        NETLARK_REQUIRE(line.find(ipCellText(camera).view()) != std::string_view::npos);
    }
}

} // namespace

void checkListings(Input input) {
    CameraTable table;
    while (!input.empty()) {
        const std::uint8_t control = input.front();
        input = input.subspan(1);
        // Each round takes one control byte and hands it, with the rest of the input, to
        // nextAnnouncement; only an action that lists a camera adds to the table, while reports
        // and ignored datagrams leave it as it was.
        const DatagramAction action = actionForDatagram(nextAnnouncement(control, input));
        if (const auto* listed = std::get_if<ListCamera>(&action)) {
            table.insert(listed->camera);
        }
    }
    checkCsv(table);
    checkJson(table);
    checkTable(table);
}

} // namespace netlark::fuzzing
