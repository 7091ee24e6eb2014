/*
 * Reads a command's input file whole into one string and turns it down when it is a directory,
 * cannot be opened or read, starts with a UTF-16 byte order mark, is over MAX_INPUT_FILE_BYTES, or
 * holds a NUL byte. Each refusal is a message meant to follow the file's name. The checks run in
 * that order, so a UTF-16 file is named as UTF-16 before its size or its NUL bytes are looked at.
 */
#include "cli/input_file.h"

#include "transport/error_text.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace netlark {

namespace {

constexpr std::string_view NOT_TEXT = "not a CSV text file";

bool startsWithUtf16Mark(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

} // namespace

std::variant<std::string, InputFileError> readInputFile(const std::string& path) {
    std::error_code error;
    // A directory can open as a stream on some systems, so it is told apart before the open. An
    // error from the check itself leaves the open to report it.
    if (std::filesystem::is_directory(path, error)) {
        return InputFileError{"is a directory"};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return InputFileError{std::string("cannot be read: ") + errorText(errno)};
    }
    // Read up to one byte more than allowed, which tells a file that is too
    // large whatever size it claims (a device claims none).
    std::string text;
    std::array<char, 65536> chunk;
    // The loop stops at end of file or once the text is past the limit. With exactly 16 MiB read,
    // the size still equals the limit, so one more chunk is tried. That chunk puts the size over
    // the limit, by up to 64 KiB, or it is empty at end of file.
    while (text.size() <= MAX_INPUT_FILE_BYTES && file) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    // The read that meets end of file sets failbit as well as eofbit, so only badbit marks a real
    // read error.
    if (file.bad()) {
        return InputFileError{std::string("cannot be read: ") + errorText(errno)};
    }
    if (startsWithUtf16Mark(text)) {
        return InputFileError{std::string(NOT_TEXT) +
                              ": it is UTF-16 text; save it as UTF-8 CSV with commas"};
    }
    if (text.size() > MAX_INPUT_FILE_BYTES) {
        return InputFileError{std::string(NOT_TEXT) + ": it is over 16 MiB"};
    }
    // This check runs only on text already within the limit.
    if (text.find('\0') != std::string::npos) {
        return InputFileError{std::string(NOT_TEXT) + ": it holds a NUL byte"};
    }
    return text;
}

} // namespace netlark
