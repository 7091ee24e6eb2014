#pragma once

#include <string>
#include <variant>

namespace netlark {

/// Why a file given to a command cannot be read as text; the message says
/// it after the file's name ("is a directory").
struct InputFileError {
    std::string message;
};

/// The largest file a command reads: far more than any site's cameras need,
/// and it keeps a device such as /dev/zero from filling the memory.
inline constexpr std::size_t MAX_INPUT_FILE_BYTES = 16 * 1024 * 1024;

/// The whole text of the file at `path`, or why it is none: it cannot be
/// opened, it is a directory, it is over MAX_INPUT_FILE_BYTES, or it holds
/// a NUL byte, which no CSV text does (a UTF-16 file is told apart, with a
/// hint to save it as UTF-8).
std::variant<std::string, InputFileError> readInputFile(const std::string& path);

} // namespace netlark
