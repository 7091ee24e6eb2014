#pragma once

#include <optional>
#include <string>

namespace netlark {

/// The admin password for a command: NETLARK_PASSWORD when it is set, else
/// typed at a prompt without echo when standard input is a terminal. Never
/// an argument, which every user can read in the process list. nullopt when
/// there is none to be had.
std::optional<std::string> readPassword();

} // namespace netlark
