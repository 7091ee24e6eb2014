#include "transport/error_text.h"

#include <cerrno>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace netlark {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The command line says why a socket failed in words on every system,
// though on Windows the C library has none for the errors of sockets.
TEST(ErrorText, DescribesTheErrorsOfSocketsAndOfFiles) {
    for (const int error : {EADDRINUSE, EADDRNOTAVAIL, ENETUNREACH, ENOBUFS, EACCES, ENOENT}) {
        const std::string text = errorText(error);
        EXPECT_THAT(text, Not(HasSubstr("nknown"))) << error << ": " << text;
        EXPECT_GT(text.size(), 10U) << error;
        EXPECT_FALSE(text.ends_with('.') || text.ends_with('\n'))
            << "it fits in a sentence: " << text;
    }
    EXPECT_EQ(errorText(ENOENT), "No such file or directory");
}

} // namespace
} // namespace netlark
