#pragma once

#include "protocol/addresses.h"

#include <chrono>
#include <optional>
#include <string>
#include <variant>

namespace netlark {

enum class ListingFormat { Table, Csv, Json };

/// How `set` and `apply` report: a line per camera for people, or one JSON
/// document for scripts.
enum class ReportFormat { Text, Json };

struct ScanOptions {
    std::chrono::milliseconds timeout{3000};
    ListingFormat format = ListingFormat::Table;
    /// Keep scanning, a round every `interval`, and tell each camera's news.
    bool watch = false;
    std::chrono::milliseconds interval{15000};
};

struct SetOptions {
    MacAddress mac{};
    /// Addresses left out keep the camera's current value.
    std::optional<Ipv4Address> ip, gateway, mask, dns;
    std::string adminId;
    std::chrono::milliseconds timeout{5000};
    ReportFormat format = ReportFormat::Text;
    /// Where to keep the camera's settings before the change; none: nowhere.
    std::optional<std::string> undoFile;
};

struct ApplyOptions {
    std::string file;
    std::optional<std::string> adminId;
    bool dryRun = false;
    std::chrono::milliseconds timeout{5000};
    ReportFormat format = ReportFormat::Text;
    std::optional<std::string> undoFile;
};

/// `--help` for the program (empty command) or for one command.
struct HelpRequest {
    std::string command;
};
struct VersionRequest {};

struct UsageError {
    std::string message;
    /// Whose usage to point to: a command's, empty for the program's, none
    /// when the message points to it itself.
    std::optional<std::string> command;
};

using CommandLine =
    std::variant<ScanOptions, SetOptions, ApplyOptions, HelpRequest, VersionRequest, UsageError>;

/// True when the arguments ask for the command line rather than the window:
/// any argument at all. One that names no command is an error, not a window.
bool isCommandLine(int argc, char** argv);

/// Reads a command line for which isCommandLine() holds.
CommandLine parseCommandLine(int argc, char** argv);

} // namespace netlark
