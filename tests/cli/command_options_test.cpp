/*
 * Unit tests for parseCommandLine, which returns a CommandLine variant holding either a command's
 * options or a UsageError. The tests build a C-style argv from strings. They then check which
 * alternative came back, the parsed values, and the exact wording of each error.
 */
#include "cli/command_options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

// The program name is prepended as argv[0]. The args are taken by value, so the char pointers into
// their strings stay valid for the whole call. argv carries no trailing null pointer.
CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "netlark");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Gives "(no error)" when parsing succeeded, so an expected message compared with it fails
// visibly.
std::string errorOf(const std::vector<std::string>& args) {
    const CommandLine parsed = parse(args);
    const auto* error = std::get_if<UsageError>(&parsed);
    return error != nullptr ? error->message : "(no error)";
}

// A password on the command line is in every user's process list: it is
// refused, and never repeated in the message.
TEST(CommandOptions, APasswordArgumentIsRefusedWithoutEchoingIt) {
    // Three spellings are covered: --password=value, --password followed by a separate value, and
    // --passwd=value.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"set", "--mac", "00:1A:00:00:00:01", "--id", "a", "--password=hunter2"},
             {"apply", "f.csv", "--password", "hunter2"},
             {"scan", "--passwd=hunter2"}}) {
        const std::string message = errorOf(args);
        EXPECT_NE(message.find("NETLARK_PASSWORD"), std::string::npos) << message;
        EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
    }
}

TEST(CommandOptions, AnUnknownOptionIsNamedWithoutItsValue) {
    // The message names only the option and drops the "=secret" part.
    EXPECT_EQ(errorOf({"scan", "--colour=secret"}),
              "unknown option, or an option without its value: '--colour'");
}

TEST(CommandOptions, AnArgumentThatIsNoCommandIsAnError) {
    const CommandLine parsed = parse({"scna"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, "unknown command 'scna' (see netlark --help)");
    // An empty command means the error points to the general help rather than to a command's help.
    EXPECT_FALSE(std::get<UsageError>(parsed).command.has_value()) << "it points to --help itself";
    // The escape byte is replaced by "?" when the unknown name is echoed back.
    EXPECT_EQ(errorOf({"\x1B[2J"}), "unknown command '?[2J' (see netlark --help)");
}

TEST(CommandOptions, SetAndApplyTakeAReportFormatAndAnUndoFile) {
    const CommandLine apply = parse({"apply", "f.csv", "--format", "json", "--undo", "u.csv"});
    ASSERT_TRUE(std::holds_alternative<ApplyOptions>(apply));
    EXPECT_EQ(std::get<ApplyOptions>(apply).format, ReportFormat::Json);
    EXPECT_EQ(std::get<ApplyOptions>(apply).undoFile, "u.csv");
    // set takes only text or json as its format, so csv is refused here.
    EXPECT_EQ(errorOf({"set", "--mac", "00:1A:00:00:00:01", "--id", "a", "--format", "csv"}),
              "--format takes text or json, not 'csv'");
}

TEST(CommandOptions, AWatchTakesAnIntervalOfTwoSecondsOrMore) {
    const CommandLine watch = parse({"scan", "--watch", "--interval", "2.5", "--format", "json"});
    ASSERT_TRUE(std::holds_alternative<ScanOptions>(watch));
    EXPECT_TRUE(std::get<ScanOptions>(watch).watch);
    // Fractional seconds are accepted: 2.5 becomes 2500 ms.
    EXPECT_EQ(std::get<ScanOptions>(watch).interval, std::chrono::milliseconds(2500));
    EXPECT_EQ(errorOf({"scan", "--watch", "--interval", "1.5"}),
              "--interval takes at least 2 seconds, not '1.5'");
    // An interval given without --watch is refused even when its value would be valid.
    EXPECT_EQ(errorOf({"scan", "--interval", "5"}), "--interval is for --watch");
    EXPECT_EQ(errorOf({"scan", "--watch", "--format", "csv"}),
              "--watch prints events as a table or as JSON lines, not as CSV");
}

} // namespace
} // namespace netlark
