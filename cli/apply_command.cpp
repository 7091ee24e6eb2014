/*
 * Runs the apply command. It reads the named file and parses it into rows with readApplyFile(),
 * then checks that every row can get an admin ID. A password is asked for only when some row lacks
 * its own, and the per-row changes then go to runChanges(). Any fault before that writes to
 * standard error and returns EXIT_USAGE; reportErrors() adds that nothing was sent.
 */
#include "cameras/listing_text.h"
#include "cli/apply_file.h"
#include "cli/batch_command.h"
#include "cli/commands.h"
#include "cli/credentials.h"
#include "cli/exit_status.h"
#include "cli/input_file.h"

#include <algorithm>
#include <iostream>

namespace netlark {

namespace {

void reportErrors(const std::string& file, const std::vector<ApplyError>& errors) {
    for (const ApplyError& error : errors) {
        // The file name and messages pass through terminalText(), since they may hold bytes a
        // terminal would act on; each line reads "file:line: message".
        std::cerr << terminalText(file) << ':' << error.line << ": " << terminalText(error.message)
                  << '\n';
    }
    std::cerr << "netlark: nothing was sent\n";
}

/// Each row's admin ID: its own cell, else --id.
std::vector<ApplyError> checkIds(const std::vector<ApplyRow>& rows, const ApplyOptions& options) {
    std::vector<ApplyError> errors;
    for (const ApplyRow& row : rows) {
        // Only a row with neither its own ID nor --id fails, and every such row is reported, not
        // just the first.
        if (!row.id && !options.adminId) {
            errors.push_back({row.line, "no admin ID: give --id or an id column"});
        }
    }
    return errors;
}

bool everyRowHasItsPassword(const std::vector<ApplyRow>& rows) {
    // When this holds no password is asked for, so a file with a password column needs no prompt.
    return std::ranges::all_of(rows, [](const ApplyRow& row) { return row.password.has_value(); });
}

/// Each row's change, with its own ID and password, else the command's.
std::vector<WantedChange> wantedChanges(const std::vector<ApplyRow>& rows,
                                        const ApplyOptions& options,
                                        const CommandPassword& password) {
    std::vector<WantedChange> wanted;
    for (const ApplyRow& row : rows) {
        // A row's own cell wins over the command's value. The empty-string fallbacks are not
        // reached from runApply(), because checkIds() and the password prompt supply a value
        // first.
        wanted.push_back({.line = row.line,
                          .mac = row.mac,
                          .ip = row.ip,
                          .gateway = row.gateway,
                          .mask = row.mask,
                          .dns = row.dns,
                          .adminId = row.id.value_or(options.adminId.value_or("")),
                          .adminPassword = row.password.value_or(password.password.value_or(""))});
    }
    return wanted;
}

} // namespace

int runApply(const ApplyOptions& options) {
    // A file that cannot be read is a usage error, reported with its name.
    const auto text = readInputFile(options.file);
    if (const auto* error = std::get_if<InputFileError>(&text)) {
        std::cerr << "netlark: " << terminalText(options.file) << ": " << error->message << '\n';
        return EXIT_USAGE;
    }
    auto parsed = readApplyFile(std::get<std::string>(text));
    if (const auto* errors = std::get_if<std::vector<ApplyError>>(&parsed)) {
        reportErrors(options.file, *errors);
        return EXIT_USAGE;
    }
    const std::vector<ApplyRow>& rows = std::get<std::vector<ApplyRow>>(parsed);
    // A dry run checks all that the real run would, the credentials included.
    if (const std::vector<ApplyError> errors = checkIds(rows, options); !errors.empty()) {
        reportErrors(options.file, errors);
        return EXIT_USAGE;
    }
    CommandPassword password;
    if (!everyRowHasItsPassword(rows)) {
        // One password is asked for, shared by every row that lacks its own. If none is obtained,
        // the run ends before anything is sent.
        password = commandPassword();
        if (!password.password) {
            std::cerr << "netlark: " << password.problem << '\n';
            return EXIT_USAGE;
        }
    }
    // A dry run also gets here, after the same checks; the dryRun option tells runChanges() not to
    // send.
    return runChanges(wantedChanges(rows, options, password), {.timeout = options.timeout,
                                                               .dryRun = options.dryRun,
                                                               .format = options.format,
                                                               .undoFile = options.undoFile,
                                                               .file = options.file});
}

} // namespace netlark
