#include "cameras/admin_text.h"
#include "cli/apply_file.h"
#include "cli/batch_command.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/password.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace netlark {

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return file.bad() ? std::nullopt : std::optional(text.str());
}

void reportErrors(const std::string& file, const std::vector<ApplyError>& errors) {
    for (const ApplyError& error : errors) {
        std::cerr << file << ':' << error.line << ": " << error.message << '\n';
    }
    std::cerr << "netlark: nothing was sent\n";
}

/// Each row's ID and password: its own cells, else --id and the password
/// the command was given.
std::vector<ApplyError> checkCredentials(const std::vector<ApplyRow>& rows,
                                         const ApplyOptions& options,
                                         const std::optional<std::string>& password) {
    std::vector<ApplyError> errors;
    for (const ApplyRow& row : rows) {
        if (!row.id && !options.adminId) {
            errors.push_back({row.line, "no admin ID: give --id or an id column"});
        }
        if (!row.password && !password) {
            errors.push_back({row.line,
                              "no password: set NETLARK_PASSWORD, run from a terminal, or give a "
                              "password column"});
        }
    }
    return errors;
}

bool everyRowHasItsPassword(const std::vector<ApplyRow>& rows) {
    return std::ranges::all_of(rows, [](const ApplyRow& row) { return row.password.has_value(); });
}

/// Each row's change, with its own ID and password, else the command's.
std::vector<WantedChange> wantedChanges(const std::vector<ApplyRow>& rows,
                                        const ApplyOptions& options,
                                        const std::optional<std::string>& password) {
    std::vector<WantedChange> wanted;
    for (const ApplyRow& row : rows) {
        wanted.push_back({.line = row.line,
                          .mac = row.mac,
                          .ip = row.ip,
                          .gateway = row.gateway,
                          .mask = row.mask,
                          .dns = row.dns,
                          .adminId = row.id.value_or(options.adminId.value_or("")),
                          .adminPassword = row.password.value_or(password.value_or(""))});
    }
    return wanted;
}

} // namespace

int runApply(const ApplyOptions& options) {
    const std::optional<std::string> text = readFile(options.file);
    if (!text) {
        std::cerr << "netlark: cannot read " << options.file << ": " << std::strerror(errno)
                  << '\n';
        return EXIT_USAGE;
    }
    auto parsed = readApplyFile(*text);
    if (const auto* errors = std::get_if<std::vector<ApplyError>>(&parsed)) {
        reportErrors(options.file, *errors);
        return EXIT_USAGE;
    }
    const std::vector<ApplyRow>& rows = std::get<std::vector<ApplyRow>>(parsed);
    std::optional<std::string> password;
    if (!options.dryRun && !everyRowHasItsPassword(rows)) {
        password = readPassword();
        if (password && !isAdminText(*password)) {
            std::cerr << "netlark: the password must be 1 to 10 printable ASCII characters\n";
            return EXIT_USAGE;
        }
    }
    if (!options.dryRun) {
        if (const std::vector<ApplyError> errors = checkCredentials(rows, options, password);
            !errors.empty()) {
            reportErrors(options.file, errors);
            return EXIT_USAGE;
        }
    }

    return runChanges(wantedChanges(rows, options, password),
                      {.timeout = options.timeout, .dryRun = options.dryRun, .file = options.file});
}

} // namespace netlark
