#pragma once

#include "protocol/addresses.h"
#include "udp_test_socket.h"

#include <cstdint>
#include <string>

// What the lab scripts in tests/lab with segments of their own
// (two-segments, one-segment-two-adapters) tell a test in its environment.
namespace netlark::testing {

/// The value of environment variable `name`; fails the test when it is unset.
std::string labValue(const std::string& name);

/// "02:00:0a:01:00:01" as six bytes; fails the test on anything else.
MacAddress parseMac(const std::string& text);

/// A socket bound to 0.0.0.0:<port> in the network namespace that
/// `namespaceFile` names, such as a segment's.
UdpTestSocket boundInNamespace(const std::string& namespaceFile, std::uint16_t port);

} // namespace netlark::testing
