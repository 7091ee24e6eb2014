#pragma once

#include "protocol/addresses.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace netlark {

/// The longest control line taken; a longer one is refused whole.
inline constexpr std::size_t MAX_CONTROL_LINE = 1024;

/// One line of control input, read while the emulator serves.
struct ControlCommand {
    enum class Action { Silence, Wake, Set };

    Action action = Action::Silence;
    MacAddress mac{};
    // The settings a Set gives the camera; those left out stay as they are.
    std::optional<Ipv4Address> ip;
    std::optional<Ipv4Address> subnetMask;
    std::optional<Ipv4Address> gateway;
    std::optional<Ipv4Address> dns;
};

/// Why a control line was refused.
struct ControlError {
    std::string message;
};

/// Parses "silence MAC", "wake MAC" or "set MAC ip=A mask=A gateway=A dns=A"
/// (at least one of the four, each once, in any order), words separated by
/// spaces or tabs.
std::variant<ControlCommand, ControlError> parseControlCommand(std::string_view line);

/// "silence", "wake" or "set", as commands and log lines spell them.
std::string_view actionName(ControlCommand::Action action);

} // namespace netlark
