#pragma once

#include <optional>
#include <string>

namespace netlark {

/// Why the emulator must not start in the network namespace that `own` names
/// (normally /proc/self/ns/net), given the file `machine` that names the
/// machine's own (normally /proc/1/ns/net): nullopt when `own` is a private
/// namespace, else a message that names the way out. Where `machine` cannot
/// be read, `own` still counts as private when it belongs to a user namespace
/// of its own, as every namespace made by tests/lab/netns-run does.
std::optional<std::string> realNetworkRefusal(const std::string& own, const std::string& machine);

} // namespace netlark
