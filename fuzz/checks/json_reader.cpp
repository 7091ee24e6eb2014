/*
 * Reads JSON for the fuzz checks by recursive descent over a single offset, `m_at`, into the text.
 * `parseValue()` looks at the first non-blank character and hands off to the array, object,
 * string, null or integer reader. Those readers recurse back into `parseValue()` for nested
 * values. `document()` accepts only text that one value fills completely. `latin1Of()` turns the
 * UTF-8 that strings hold back into single bytes for characters up to U+00FF.
 */
#include "fuzz/checks/json_reader.h"

#include <charconv>

namespace netlark::fuzzing {

namespace {

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> document() {
        std::optional<JsonValue> value = parseValue();
        skipBlanks();
        // Trailing text fails the whole document, so "[1] x" gives nothing.
        return value && m_at == m_text.size() ? value : std::nullopt;
    }

private:
    void skipBlanks() {
        while (m_at < m_text.size() &&
               std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos) {
            ++m_at;
        }
    }

    // Blanks are skipped before the character, so separators may have whitespace around them.
    bool take(char c) {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    std::optional<JsonValue> parseValue() {
        skipBlanks();
        if (m_at >= m_text.size()) {
            return std::nullopt;
        }
        switch (m_text[m_at]) {
        case '[':
            return parseArray();
        case '{':
            return parseObject();
        case '"':
            if (std::optional<std::string> text = parseString()) {
                return JsonValue{*std::move(text)};
            }
            return std::nullopt;
        case 'n':
            if (m_text.substr(m_at, 4) == "null") {
                m_at += 4;
                return JsonValue{nullptr};
            }
            return std::nullopt;
        // Anything else, true and false among them, is read as an integer or fails.
        default:
            return parseNumber();
        }
    }

    std::optional<JsonValue> parseNumber() {
        long long number = 0;
        // `from_chars` reads an optional minus and decimal digits into a long long. For "1.5" it
        // stops at the '.', which the caller then rejects. A value out of range gives an error and
        // fails.
        const auto [end, error] =
            std::from_chars(m_text.data() + m_at, m_text.data() + m_text.size(), number);
        if (error != std::errc{}) {
            return std::nullopt;
        }
        m_at = static_cast<std::size_t>(end - m_text.data());
        return JsonValue{number};
    }

    std::optional<JsonValue> parseArray() {
        auto array = std::make_shared<JsonArray>();
        // This skips the '[' that `parseValue()` saw. The same applies to '{' in `parseObject()`.
        ++m_at;
        if (take(']')) {
            return JsonValue{array};
        }
        do {
            std::optional<JsonValue> element = parseValue();
            if (!element) {
                return std::nullopt;
            }
            array->push_back(*std::move(element));
        } while (take(','));
        // After the last element a ']' is required. In "[1,]" the value after the comma fails
        // first.
        return take(']') ? std::optional(JsonValue{array}) : std::nullopt;
    }

    std::optional<JsonValue> parseObject() {
        auto object = std::make_shared<JsonObject>();
        ++m_at;
        if (take('}')) {
            return JsonValue{object};
        }
        do {
            // `parseString()` does not skip blanks itself, so the key's leading whitespace is
            // skipped here.
            skipBlanks();
            std::optional<std::string> key = parseString();
            if (!key || !take(':')) {
                return std::nullopt;
            }
            std::optional<JsonValue> value = parseValue();
            // A repeated key fails the object, because `emplace` keeps the first value and reports
            // false.
            if (!value || !object->emplace(*std::move(key), *std::move(value)).second) {
                return std::nullopt;
            }
        } while (take(','));
        return take('}') ? std::optional(JsonValue{object}) : std::nullopt;
    }

    /// A string, its escapes decoded; a raw control character is no JSON.
    std::optional<std::string> parseString() {
        if (m_at >= m_text.size() || m_text[m_at] != '"') {
            return std::nullopt;
        }
        ++m_at;
        std::string text;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"') {
                return text;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                text += c;
            } else if (!parseEscape(text)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    bool parseEscape(std::string& text) {
        if (m_at >= m_text.size()) {
            return false;
        }
        const char kind = m_text[m_at++];
        if (kind == '"' || kind == '\\' || kind == '/') {
            text += kind;
            return true;
        }
        unsigned code = 0;
        if (kind != 'u' || m_at + 4 > m_text.size() ||
            std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16).ptr !=
                m_text.data() + m_at + 4) {
            return false;
        }
        m_at += 4;
        if (code >= 0x100) {
            return false; // the writers escape only Latin-1 controls
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::optional<JsonValue> readJson(std::string_view text) {
    return JsonParser(text).document();
}

// ASCII is kept as it is. A lead byte of 0xC2 or 0xC3 followed by a continuation byte folds into
// one byte: C3 A9 gives 0xE9. Any other sequence returns nothing.
std::optional<std::string> latin1Of(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
        } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            bytes += static_cast<char>((lead & 0x03) << 6 |
                                       (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace netlark::fuzzing
