/*
 * Turns readPassword()'s answer into a CommandPassword: no source, nothing typed, or a text that
 * isAdminText refuses each gives no password and a message, and otherwise the password comes with
 * an empty problem.
 */
#include "cli/credentials.h"

#include "cameras/admin_text.h"

namespace netlark {

CommandPassword commandPassword() {
    const PasswordAnswer answer = readPassword();
    if (std::holds_alternative<NoPasswordSource>(answer)) {
        return {std::nullopt, "no password: set NETLARK_PASSWORD, or run from a terminal to be "
                              "asked for it"};
    }
    if (std::holds_alternative<NoPasswordGiven>(answer)) {
        return {std::nullopt, "no password given"};
    }
    const std::string& password = std::get<std::string>(answer);
    if (!isAdminText(password)) {
        return {std::nullopt, "the password must be 1 to 10 printable ASCII characters"};
    }
    return {password, {}};
}

} // namespace netlark
