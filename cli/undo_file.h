#pragma once

#include "session/batch_run.h"

#include <optional>
#include <span>
#include <string>

namespace netlark {

/// Keeps the current settings of every camera `jobs` would change, before
/// anything is sent, as an apply file that gives them back: the columns mac,
/// ip, gateway, mask and dns, CRLF line ends. The file appears whole or not
/// at all, and an existing file is never overwritten. Why it could not be
/// written, as a message; nullopt when it was.
std::optional<std::string> writeUndoFile(const std::string& path, std::span<const BatchJob> jobs);

} // namespace netlark
