/*
 * Parses one line of control input into either a ControlCommand or a ControlError message. The
 * line is length-checked, split into words separated by blanks, and read as an action word, then a
 * MAC address, then, for set only, key=address words. Each step returns the first problem it finds
 * as text, so a bad line yields exactly one error.
 */
#include "tools/camsim/control_command.h"

#include "cameras/address_checks.h"
#include "cameras/mac_address_text.h"

#include <algorithm>
#include <span>
#include <vector>

namespace netlark {

namespace {

// Runs of spaces and tabs count as one separator, so leading, trailing or doubled blanks make no
// empty words. A line of only blanks gives no words at all.
std::vector<std::string_view> wordsOf(std::string_view line) {
    constexpr std::string_view BLANKS = " \t";
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(BLANKS);
    while (start != std::string_view::npos) {
        // find_first_of returns npos for the last word. The min clamps that to the line's end, so
        // the substr length stays right.
        const std::size_t end = std::min(line.find_first_of(BLANKS, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(BLANKS, end);
    }
    return words;
}

std::optional<ControlCommand::Action> actionOf(std::string_view word) {
    using Action = ControlCommand::Action;
    // The names come from actionName, so the spellings accepted here are the same ones printed in
    // error messages.
    for (const Action action : {Action::Silence, Action::Wake, Action::Set}) {
        if (word == actionName(action)) {
            return action;
        }
    }
    return std::nullopt;
}

/// The field of a Set that `key` names, or null.
std::optional<Ipv4Address>* settingOf(ControlCommand& command, std::string_view key) {
    if (key == "ip") {
        return &command.ip;
    }
    if (key == "mask") {
        return &command.subnetMask;
    }
    if (key == "gateway") {
        return &command.gateway;
    }
    if (key == "dns") {
        return &command.dns;
    }
    return nullptr;
}

/// Reads the key=address words of a Set into `command`; an error message, or empty.
std::string readSettings(ControlCommand& command, std::span<const std::string_view> words) {
    if (words.empty()) {
        return "set needs at least one of ip=, mask=, gateway=, dns=";
    }
    for (const std::string_view word : words) {
        const std::size_t equals = word.find('=');
        const std::string_view key = word.substr(0, equals);
        std::optional<Ipv4Address>* setting = settingOf(command, key);
        // A word without '=' keeps its whole text as the key, so a bare "ip" would still find a
        // field. Checking equals as well rejects it.
        if (equals == std::string_view::npos || setting == nullptr) {
            return "'" + std::string(word) + "' is not ip=, mask=, gateway= or dns=";
        }
        if (setting->has_value()) {
            return std::string(key) + " is given twice";
        }
        *setting = parseStrictAddress(word.substr(equals + 1));
        if (!setting->has_value()) {
            return std::string(key) + " '" + std::string(word.substr(equals + 1)) +
                   "' is not an IPv4 address like 192.168.0.20";
        }
    }
    return {};
}

} // namespace

std::string_view actionName(ControlCommand::Action action) {
    switch (action) {
    case ControlCommand::Action::Silence:
        return "silence";
    case ControlCommand::Action::Wake:
        return "wake";
    case ControlCommand::Action::Set:
        // Set leaves the switch and shares the final return. That return also covers any value
        // outside the three enumerators.
        break;
    }
    return "set";
}

std::variant<ControlCommand, ControlError> parseControlCommand(std::string_view line) {
    if (line.size() > MAX_CONTROL_LINE) {
        return ControlError{"longer than " + std::to_string(MAX_CONTROL_LINE) + " characters"};
    }
    const std::vector<std::string_view> words = wordsOf(line);
    // An empty or blank line has no words, so it fails here as not a command.
    const auto action = words.empty() ? std::nullopt : actionOf(words[0]);
    if (!action) {
        return ControlError{"not a command: silence MAC, wake MAC or set MAC ip=A mask=A "
                            "gateway=A dns=A"};
    }
    ControlCommand command;
    command.action = *action;
    const auto mac = words.size() < 2 ? std::nullopt : parseMacAddress(words[1]);
    if (!mac) {
        return ControlError{std::string(actionName(*action)) +
                            " needs a MAC address like 00:11:22:33:44:55"};
    }
    command.mac = *mac;
    // words has at least two entries here, because the MAC check required them, so subspan(2) is
    // in range.
    const auto rest = std::span(words).subspan(2);
    if (*action != ControlCommand::Action::Set) {
        if (!rest.empty()) {
            return ControlError{std::string(actionName(*action)) + " takes only a MAC address"};
        }
        return command;
    }
    if (std::string error = readSettings(command, rest); !error.empty()) {
        return ControlError{std::move(error)};
    }
    return command;
}

} // namespace netlark
