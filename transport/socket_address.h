#pragma once

#include "protocol/addresses.h"

#include <cstdint>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <netinet/in.h>
#endif

namespace netlark {

inline constexpr Ipv4Address ANY_ADDRESS{0, 0, 0, 0};
inline constexpr Ipv4Address LOOPBACK_ADDRESS{127, 0, 0, 1};
inline constexpr Ipv4Address LIMITED_BROADCAST{255, 255, 255, 255};

/// The system's form of an IPv4 address and UDP port, the one place where
/// the octets and the port are put into network byte order.
sockaddr_in socketAddress(const Ipv4Address& address, std::uint16_t port);

/// The address of a system socket address, octets in written order.
Ipv4Address addressOf(const sockaddr_in& socketAddress);

} // namespace netlark
