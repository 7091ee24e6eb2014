#include "cli/file_naming.h"

namespace netlark {

namespace fs = std::filesystem;

std::error_code nameWithoutReplacing(const fs::path& from, const fs::path& to) {
    // A hard link takes the name only if it is free.
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (!error) {
        fs::remove(from, error);
        return {};
    }
    std::error_code ignored;
    if (error == std::errc::file_exists || fs::exists(to, ignored)) {
        return std::make_error_code(std::errc::file_exists);
    }
    // A file system without hard links: the name was free a moment ago.
    fs::rename(from, to, error);
    return error;
}

} // namespace netlark
