#pragma once

#include <string>
#include <variant>

namespace netlark {

/// No password to be had: NETLARK_PASSWORD is not set and standard input is
/// no terminal to ask at.
struct NoPasswordSource {};
/// Asked for at the terminal, none was typed: input ended (Ctrl+D).
struct NoPasswordGiven {};

using PasswordAnswer = std::variant<std::string, NoPasswordSource, NoPasswordGiven>;

/// The admin password for a command: NETLARK_PASSWORD when it is set, else
/// typed at a prompt without echo when standard input is a terminal. Never
/// an argument, which every user can read in the process list. The
/// terminal's echo comes back on however the prompt ends: an answer, end of
/// input, a signal.
PasswordAnswer readPassword();

} // namespace netlark
