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

/// The byte as a terminal or a spreadsheet may show it: a control character,
/// which would act on either, becomes '?'.
unsigned char shownByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return isControl(byte) ? static_cast<unsigned char>('?') : byte;
}

/// What a spreadsheet would take as the start of a formula, or a cell it
/// would rewrite.
constexpr std::string_view FORMULA_STARTS = "=+-@\t\r";

/// The text begins like a formula, after any quotes: a cell written from it
/// gets one quote more, which reading it takes away again, so a text that
/// itself begins with quotes reads back as it was.
bool startsLikeFormula(std::string_view text) {
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos &&
           FORMULA_STARTS.find(text[first]) != std::string_view::npos;
}

} // namespace

std::string terminalText(std::string_view latin1) {
    std::string text;
    for (const char c : latin1) {
        appendLatin1(text, shownByte(c));
    }
    return text;
}

void appendCsvField(std::string& out, std::string_view latin1) {
    const bool quoted = latin1.find_first_of(",\"") != std::string_view::npos;
    if (quoted) {
        out += '"';
    }
    // Judged on the characters shown: a tab or a carriage return shows as '?'.
    const std::size_t first = latin1.find_first_not_of('\'');
    if (first != std::string_view::npos &&
        FORMULA_STARTS.find(static_cast<char>(shownByte(latin1[first]))) !=
            std::string_view::npos) {
        out += '\'';
    }
    for (const char c : latin1) {
        if (c == '"') {
            out += '"';
        }
        appendLatin1(out, shownByte(c));
    }
    if (quoted) {
        out += '"';
    }
}

std::string_view csvCellValue(std::string_view cell) {
    if (cell.starts_with('\'') && startsLikeFormula(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return cell;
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
