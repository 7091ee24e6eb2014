#include "tools/camsim/json_line.h"

#include <gtest/gtest.h>

namespace netlark {
namespace {

// The escaping itself is the listing's (cameras/listing_text); what matters
// here is that keys and texts both go through it.
TEST(JsonLineTest, KeysAndTextsAreEscapedAsTheListingEscapesThem) {
    const struct {
        std::string_view text;
        std::string_view json;
    } cases[] = {
        {"admin", R"("admin")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {std::string_view("\x00\x01\n\x1f", 4), R"("\u0000\u0001\u000A\u001F")"},
        {"\x7f\x80\x9f", R"("\u007F\u0080\u009F")"},
        {"\xe9\xff", "\"\xC3\xA9\xC3\xBF\""}, // Latin-1 letters, written in UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case is used once as a text value and once, in the next line, as a key, so both
        // paths are held to the same output.
        EXPECT_EQ(JsonLine().addText("t", c.text).text(), "{\"t\":" + std::string(c.json) + "}");
        EXPECT_EQ(JsonLine().addInteger(c.text, 1).text(), "{" + std::string(c.json) + ":1}");
    }
}

TEST(JsonLineTest, FieldsKeepTheirOrderAndNumbersTheirForm) {
    // With no fields added the object is still written, as a bare pair of braces.
    EXPECT_EQ(JsonLine().text(), "{}");
    // Reals round to their given decimals: 1.4926317 at 6 becomes 1.492632, and 66995.66 at 1
    // becomes 66995.7.
    EXPECT_EQ(JsonLine()
                  .addText("op", "burst")
                  .addInteger("sent", 100000)
                  .addInteger("delta", -3)
                  .addInteger("key", 4294967295)
                  .addReal("elapsed_s", 1.4926317, 6)
                  .addReal("rate", 66995.66, 1)
                  .text(),
              R"({"op":"burst","sent":100000,"delta":-3,"key":4294967295,"elapsed_s":1.492632,)"
              R"("rate":66995.7})");
}

} // namespace
} // namespace netlark
