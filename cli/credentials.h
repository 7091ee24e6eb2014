#pragma once

#include "cli/password.h"

#include <optional>
#include <string>

namespace netlark {

/// The password for a command, checked as a camera takes it, or the message
/// that says why there is none (NETLARK_PASSWORD unset and no terminal,
/// nothing typed, or a text no camera takes).
struct CommandPassword {
    std::optional<std::string> password;
    std::string problem;
};

/// Reads the password (see readPassword()) and checks it.
CommandPassword commandPassword();

} // namespace netlark
