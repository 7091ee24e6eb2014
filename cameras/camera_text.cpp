#include "cameras/camera_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace netlark {

namespace {

/// The decimal text of every octet value, looked up rather than computed:
/// a row prints up to twenty octets, and a listing may print thousands of rows.
struct OctetText {
    std::array<char, 3> digits;
    std::uint8_t length;
};

constexpr std::array<OctetText, 256> OCTET_TEXTS = [] {
    std::array<OctetText, 256> texts{};
    for (unsigned value = 0; value < texts.size(); ++value) {
        OctetText& text = texts[value];
        if (value >= 100) {
            text.digits[text.length++] = static_cast<char>('0' + value / 100);
        }
        if (value >= 10) {
            text.digits[text.length++] = static_cast<char>('0' + value / 10 % 10);
        }
        text.digits[text.length++] = static_cast<char>('0' + value % 10);
    }
    return texts;
}();

// Each text is written straight into its cell, so making one touches no heap.

void appendDecimal(CellText& cell, unsigned value) {
    char digits[10];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    cell.append({digits, static_cast<std::size_t>(end - digits)});
}

/// Writes "a.b.c.d" from the start of the cell. The text has 15 characters at
/// most, so all three digit places of each octet fit; the length keeps only
/// the octet's own digits.
void writeDotted(CellText& cell, const Ipv4Address& address) {
    const std::span<char, CellText::CAPACITY> out = cell.chars();
    std::size_t length = 0;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (i != 0) {
            out[length++] = '.';
        }
        const OctetText& octet = OCTET_TEXTS[address[i]];
        std::copy(octet.digits.begin(), octet.digits.end(), out.begin() + length);
        length += octet.length;
    }
    cell.setLength(length);
}

} // namespace

std::string_view familyText(CameraFamily family) {
    return family == CameraFamily::Linux ? FAMILY_LINUX : FAMILY_VXWORKS;
}

CellText dottedText(const Ipv4Address& address) {
    CellText text;
    writeDotted(text, address);
    return text;
}

CellText macText(const MacAddress& mac) {
    static constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
    CellText text;
    const std::span<char, CellText::CAPACITY> out = text.chars();
    std::size_t length = 0;
    for (std::size_t i = 0; i < mac.size(); ++i) {
        if (i != 0) {
            out[length++] = ':';
        }
        out[length++] = HEX_DIGITS[mac[i] >> 4];
        out[length++] = HEX_DIGITS[mac[i] & 0x0F];
    }
    text.setLength(length);
    return text;
}

CellText ipCellText(const Camera& camera) {
    CellText text = dottedText(camera.settings.ip);
    if (camera.family == CameraFamily::Linux && camera.webPort != USUAL_WEB_PORT) {
        text.append(":");
        appendDecimal(text, camera.webPort);
    }
    return text;
}

CellText cellText(const Camera& camera, int column) {
    switch (column) {
    case COLUMN_SERIAL:
        return CellText(camera.serial.view());
    case COLUMN_MAC:
        return macText(camera.mac);
    case COLUMN_IP:
        return ipCellText(camera);
    case COLUMN_GATEWAY:
        return dottedText(camera.settings.gateway);
    case COLUMN_SUBNET_MASK:
        return dottedText(camera.settings.subnetMask);
    case COLUMN_DNS:
        return dottedText(camera.settings.dns);
    case COLUMN_FAMILY:
        return CellText(familyText(camera.family));
    case COLUMN_CARRIED_ADDRESS:
        return dottedText(camera.carriedAddress);
    case COLUMN_CARRIED_PORT:
        if (camera.family == CameraFamily::Linux) {
            CellText port;
            appendDecimal(port, camera.carriedPort);
            return port;
        }
        return {};
    default:
        return {};
    }
}

} // namespace netlark
