#include "cameras/listing_text.h"

namespace netlark {

namespace {

/// C0 controls, DEL and the C1 controls of Latin-1.
bool isControl(unsigned char byte) {
    return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}

void appendLatin1(std::string& out, unsigned char byte) {
    if (byte < 0x80) {
        out += static_cast<char>(byte);
        return;
    }
    out += static_cast<char>(0xC0 | byte >> 6);
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

} // namespace

std::string terminalText(std::string_view latin1) {
    std::string text;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        appendLatin1(text, isControl(byte) ? static_cast<unsigned char>('?') : byte);
    }
    return text;
}

void appendCsvField(std::string& out, std::string_view latin1) {
    const bool quoted = latin1.find_first_of(",\"\r\n") != std::string_view::npos;
    if (quoted) {
        out += '"';
    }
    for (const char c : latin1) {
        if (c == '"') {
            out += '"';
        }
        appendLatin1(out, static_cast<unsigned char>(c));
    }
    if (quoted) {
        out += '"';
    }
}

void appendJsonString(std::string& out, std::string_view latin1) {
    static constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
    out += '"';
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (isControl(byte)) {
            out += "\\u00";
            out += HEX_DIGITS[byte >> 4];
            out += HEX_DIGITS[byte & 0x0F];
        } else {
            appendLatin1(out, byte);
        }
    }
    out += '"';
}

} // namespace netlark
