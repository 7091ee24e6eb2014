#pragma once

#include <filesystem>
#include <system_error>

namespace netlark {

/// Gives the file at `from` the name `to` if no file has that name, in one
/// step where the file system allows, so that a file made meanwhile is not
/// overwritten either. `from` is gone once it succeeds; std::errc::file_exists
/// when `to` is taken.
std::error_code nameWithoutReplacing(const std::filesystem::path& from,
                                     const std::filesystem::path& to);

} // namespace netlark
