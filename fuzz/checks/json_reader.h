#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A small, strict JSON reader of its own, so the listing writers' output is
// read back by an independent reading rather than by the code under test.
namespace netlark::fuzzing {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::map<std::string, JsonValue, std::less<>>;

struct JsonValue {
    /// null, a whole number, a string (as UTF-8 bytes), an array, an object.
    std::variant<std::nullptr_t, long long, std::string, std::shared_ptr<JsonArray>,
                 std::shared_ptr<JsonObject>>
        value;
};

/// The one JSON value `text` holds, with only blanks around it; nullopt
/// when it is not one. Numbers must be whole; strings keep their escapes
/// decoded to UTF-8.
std::optional<JsonValue> readJson(std::string_view text);

/// A UTF-8 text of code points below 256 as the bytes of those code points
/// (Latin-1); nullopt for any other text.
std::optional<std::string> latin1Of(std::string_view utf8);

} // namespace netlark::fuzzing
