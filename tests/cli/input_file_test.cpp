#include "cli/input_file.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace netlark {
namespace {

using namespace std::string_literals;

std::string fileWith(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

std::string problemOf(const std::string& path) {
    const auto read = readInputFile(path);
    const auto* error = std::get_if<InputFileError>(&read);
    return error != nullptr ? error->message : "(read)";
}

struct InputCase {
    const char* why;
    std::string path;
    std::string problem;
};

class InputFile : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputFile, SaysWhyItIsNoCsvText) {
    EXPECT_EQ(problemOf(GetParam().path), GetParam().problem) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputFile,
    ::testing::Values(
        InputCase{"a directory", ::testing::TempDir(), "is a directory"},
        InputCase{"no such file", ::testing::TempDir() + "no-such-file.csv",
                  "cannot be read: No such file or directory"},
        // A device that never ends is stopped at the limit, whatever it claims.
        InputCase{"an endless device", "/dev/zero", "not a CSV text file: it is over 16 MiB"},
        // Not "nul.csv": Windows takes that name for its null device.
        InputCase{"a NUL byte", fileWith("with-nul.csv", "mac\n00:1A\0:00\n"s),
                  "not a CSV text file: it holds a NUL byte"},
        InputCase{"UTF-16 from a spreadsheet", fileWith("utf16.csv", "\xFF\xFEm\0a\0c\0"s),
                  "not a CSV text file: it is UTF-16 text; save it as UTF-8 CSV with commas"}));

TEST(InputFile, ReadsAFileOfTheLargestSizeWhole) {
    const std::string text(MAX_INPUT_FILE_BYTES, 'x');
    const auto read = readInputFile(fileWith("largest.csv", text));
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read).size(), MAX_INPUT_FILE_BYTES);
}

} // namespace
} // namespace netlark
