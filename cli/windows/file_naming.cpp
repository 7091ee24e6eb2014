#include "cli/file_naming.h"

#include <windows.h>

namespace netlark {

std::error_code nameWithoutReplacing(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING a move takes the name only if it is
    // free, on every file system, a USB stick's FAT among them.
    if (::MoveFileExW(from.c_str(), to.c_str(), 0) != 0) {
        return {};
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return std::make_error_code(std::errc::file_exists);
    }
    return {static_cast<int>(error), std::system_category()};
}

} // namespace netlark
