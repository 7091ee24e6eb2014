#pragma once

#include "cli/command_options.h"
#include "protocol/addresses.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct option;

namespace netlark {

/// Collects the first error of a command's options; the values it reads
/// are checked as it reads them.
class OptionReader {
public:
    explicit OptionReader(std::string command) : m_command(std::move(command)) {}

    /// A number of seconds above 0 and at most an hour, for `option`.
    std::optional<std::chrono::milliseconds> seconds(const char* option, std::string_view text);
    std::optional<Ipv4Address> address(const char* option, std::string_view text);
    std::optional<ReportFormat> reportFormat(std::string_view text);

    void fail(std::string message);
    const std::optional<UsageError>& error() const { return m_error; }

private:
    std::string m_command;
    std::optional<UsageError> m_error;
};

/// Runs getopt_long over a command's arguments (argv[0] is the command's
/// name) and hands each option's code and value to `take`, then each other
/// argument with code 0; false after --help. An unknown option is an error
/// that names it without its value, and an option that would carry a
/// password is refused without echoing it.
bool readOptions(int argc, char** argv, const option* options, OptionReader& reader,
                 const std::function<void(int code, std::string_view value)>& take);

} // namespace netlark
