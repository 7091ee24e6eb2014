/*
 * Checks that ControlLines turns text fed in arbitrary pieces into whole lines, dropping a
 * carriage return before the line break. It also checks that an over-long line is kept only to
 * MAX_CONTROL_LINE + 1 characters, one past the limit, so it can still be seen to be too long.
 */
#include "tools/camsim/control_command.h"
#include "tools/camsim/control_lines.h"

#include <gtest/gtest.h>

namespace netlark {
namespace {

using Lines = std::vector<std::string>;

TEST(ControlLinesTest, LinesArriveWholeWhateverPiecesTheInputComesIn) {
    ControlLines lines;
    EXPECT_EQ(lines.feed("sil"), Lines{});
    // Two breaks in a row give an empty line, which comes out as an empty string rather than being
    // skipped.
    EXPECT_EQ(lines.feed("ence A\r\nwake B\n\nse"), (Lines{"silence A", "wake B", ""}));
    EXPECT_EQ(lines.feed("t C"), Lines{});
    // Input that ends without a line break still ends its last line.
    EXPECT_EQ(lines.finish(), "set C");
    EXPECT_EQ(lines.finish(), std::nullopt);
}

TEST(ControlLinesTest, AnEndlessLineIsKeptOnlyLongEnoughToBeRefused) {
    ControlLines lines;
    const std::string endless(100'000, 'x');
    EXPECT_EQ(lines.feed(endless), Lines{});
    const Lines fed = lines.feed("\nwake B\n");
    ASSERT_EQ(fed.size(), 2u);
    // The 100000 x's shrink to just one more than the limit, however long the input ran.
    EXPECT_EQ(fed[0], std::string(MAX_CONTROL_LINE + 1, 'x'));
    EXPECT_EQ(fed[1], "wake B");
}

} // namespace
} // namespace netlark
