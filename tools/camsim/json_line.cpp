/*
 * Builds the object's text in m_body, with each add call writing its key and then its value;
 * text() wraps the fields in braces.
 */
#include "tools/camsim/json_line.h"

#include "cameras/listing_text.h"

#include <array>
#include <charconv>

namespace netlark {

JsonLine& JsonLine::addText(std::string_view key, std::string_view text) {
    addKey(key);
    appendJsonString(m_body, text);
    return *this;
}

JsonLine& JsonLine::addInteger(std::string_view key, std::int64_t value) {
    addKey(key);
    m_body += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::addReal(std::string_view key, double value, int decimals) {
    addKey(key);
    // Room for the largest double in fixed notation (309 digits) and its decimals.
    std::array<char, 400> digits{};
    // Fixed notation with a set precision, so 2.5 with 3 decimals is written as 2.500.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                   std::chars_format::fixed, decimals);
    m_body.append(digits.data(), end.ptr);
    return *this;
}

std::string JsonLine::text() const {
    return "{" + m_body + "}";
}

void JsonLine::addKey(std::string_view key) {
    // An empty body means no field has been added yet, so every field but the first is preceded by
    // a comma.
    if (!m_body.empty()) {
        m_body += ',';
    }
    appendJsonString(m_body, key);
    m_body += ':';
}

} // namespace netlark
