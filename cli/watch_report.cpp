/*
 * Turns each camera event of a watch into one output line, as a table row or a JSON object, chosen
 * by `watchLine()` from the listing format. The table row starts with local time and pads the
 * event name so that the serial, MAC and IP columns line up. For a change, it appends only the
 * addressing settings that differ from the camera's earlier state. The JSON object carries UTC
 * time and the camera, plus its earlier state, as `cameraJson()` writes them. `eventName()`
 * supplies the same event words to both forms.
 */
#include "cli/watch_report.h"

#include "cameras/camera_listing.h"
#include "cameras/camera_text.h"
#include "cameras/listing_text.h"

#include <array>
#include <ctime>
#include <utility>

namespace netlark {

namespace {

/// `time` written by strftime's `pattern`, in UTC or in the local zone.
/// The watch prints from one thread, so the C library's shared broken-down
/// time is safe to read.
std::string timeText(std::chrono::system_clock::time_point time, const char* pattern, bool utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    const std::tm* broken = utc ? std::gmtime(&seconds) : std::localtime(&seconds);
    std::array<char, 32> text{};
    // A null broken-down time or a strftime result of zero, meaning the text did not fit the 32
    // bytes, becomes "?". A pattern such as "%Y-%m-%d %H:%M:%S" needs only 19 characters plus its
    // terminator.
    if (broken == nullptr || std::strftime(text.data(), text.size(), pattern, broken) == 0) {
        return "?";
    }
    return text.data();
}

/// The settings `before` had that `camera` no longer has, as
/// " (was ip 10.0.0.4, gateway 10.0.0.1)"; empty when none differ.
std::string settingsBefore(const Camera& camera, const Camera& before) {
    // Settings are compared as `cellText()` renders them, so a change shows up exactly when the
    // listing's text for that column would change.
    const std::array<std::pair<const char*, int>, 4> columns{{{"ip", COLUMN_IP},
                                                              {"gateway", COLUMN_GATEWAY},
                                                              {"mask", COLUMN_SUBNET_MASK},
                                                              {"dns", COLUMN_DNS}}};
    std::string was;
    for (const auto& [name, column] : columns) {
        const CellText then = cellText(before, column);
        if (then.view() != cellText(camera, column).view()) {
            // The first difference opens the parenthesis and later ones follow after a comma. If
            // only ip and dns differ, the result reads " (was ip A, dns B)" with the old values.
            was +=
                std::string(was.empty() ? " (was " : ", ") + name + ' ' + std::string(then.view());
        }
    }
    return was.empty() ? was : was + ')';
}

std::string tableLine(const effects::CameraEvent& event,
                      std::chrono::system_clock::time_point time) {
    // Seven is the length of the longest names, "changed" and "offline", so the subtraction below
    // cannot wrap. "new" gets four spaces of padding.
    constexpr std::size_t EVENT_WIDTH = 7;
    std::string line = timeText(time, "%Y-%m-%d %H:%M:%S", false) + "  ";
    const std::string name = eventName(event.kind);
    line += name + std::string(EVENT_WIDTH - name.size(), ' ') + "  ";
    // Only the serial passes through `terminalText()`. MAC and IP are written as `cellText()`
    // gives them.
    line += terminalText(event.camera.serial.view()) + "  ";
    line += std::string(cellText(event.camera, COLUMN_MAC).view()) + "  ";
    line += std::string(cellText(event.camera, COLUMN_IP).view());
    if (event.before) {
        line += settingsBefore(event.camera, *event.before);
    }
    return line + '\n';
}

std::string jsonLine(const effects::CameraEvent& event,
                     std::chrono::system_clock::time_point time) {
    std::string line = "{\"time\": ";
    // JSON time is UTC with a literal Z, while the table row shows local time without a zone.
    appendJsonString(line, timeText(time, "%Y-%m-%dT%H:%M:%SZ", true));
    line += ", \"event\": ";
    appendJsonString(line, eventName(event.kind));
    line += ", \"camera\": " + cameraJson(event.camera);
    if (event.before) {
        line += ", \"before\": " + cameraJson(*event.before);
    }
    return line + "}\n";
}

} // namespace

const char* eventName(effects::CameraEventKind kind) {
    switch (kind) {
    case effects::CameraEventKind::New:
        return "new";
    case effects::CameraEventKind::Changed:
        return "changed";
    case effects::CameraEventKind::Quiet:
        return "quiet";
    case effects::CameraEventKind::Offline:
        return "offline";
    case effects::CameraEventKind::Back:
        // Back leaves the switch, so it, and any value outside the listed cases, returns "back"
        // from the last line.
        break;
    }
    return "back";
}

std::string watchLine(const effects::CameraEvent& event, std::chrono::system_clock::time_point time,
                      ListingFormat format) {
    // Every format other than Json gets the table row.
    return format == ListingFormat::Json ? jsonLine(event, time) : tableLine(event, time);
}

} // namespace netlark
