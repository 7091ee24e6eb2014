#pragma once

#include "protocol/addresses.h"

#include <chrono>
#include <optional>
#include <string>
#include <variant>

namespace netlark {

enum class ListingFormat { Table, Csv, Json };

struct ScanOptions {
    std::chrono::milliseconds timeout{3000};
    ListingFormat format = ListingFormat::Table;
};

struct SetOptions {
    MacAddress mac{};
    /// Addresses left out keep the camera's current value.
    std::optional<Ipv4Address> ip, gateway, mask, dns;
    std::string adminId;
    std::chrono::milliseconds timeout{5000};
};

struct ApplyOptions {
    std::string file;
    std::optional<std::string> adminId;
    bool dryRun = false;
    std::chrono::milliseconds timeout{5000};
};

/// `--help` for the program (empty command) or for one command.
struct HelpRequest {
    std::string command;
};
struct VersionRequest {};

struct UsageError {
    std::string message;
    std::string command; // whose usage to point to; empty for the program's
};

using CommandLine =
    std::variant<ScanOptions, SetOptions, ApplyOptions, HelpRequest, VersionRequest, UsageError>;

/// True when the arguments ask for a command rather than the window: a
/// command name, --help or --version first. Anything else (no arguments, or
/// the toolkit's own options) opens the window.
bool isCommandLine(int argc, char** argv);

/// Reads a command line for which isCommandLine() holds.
CommandLine parseCommandLine(int argc, char** argv);

} // namespace netlark
