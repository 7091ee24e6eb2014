#pragma once

#include <array>
#include <cstdint>

namespace netlark {

/// An IPv4 address as its four octets in written order (192.168.0.20 is {192, 168, 0, 20}).
using Ipv4Address = std::array<std::uint8_t, 4>;

/// How many octets an IPv4 address has: an address field is complete with this many filled.
inline constexpr int IPV4_OCTET_COUNT = static_cast<int>(std::tuple_size_v<Ipv4Address>);

/// An IPv4 address as one number, first octet most significant: the form
/// for arithmetic on subnets and for ordering addresses.
constexpr std::uint32_t addressNumber(const Ipv4Address& address) {
    return std::uint32_t{address[0]} << 24 | std::uint32_t{address[1]} << 16 |
           std::uint32_t{address[2]} << 8 | std::uint32_t{address[3]};
}

constexpr Ipv4Address addressFromNumber(std::uint32_t number) {
    return {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
            static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
}

/// A MAC address as its six bytes, first byte first.
using MacAddress = std::array<std::uint8_t, 6>;

/// A network adapter of this computer, by the system's index; 0 when unknown.
/// A camera is reached through the adapter it was heard on.
using AdapterIndex = unsigned;

/// An IPv4 address with the mask of its subnet, as an adapter has it.
struct SubnetAddress {
    Ipv4Address address{};
    Ipv4Address netmask{};

    bool operator==(const SubnetAddress&) const = default;
};

/// The four addresses a camera is given or announces.
struct NetworkSettings {
    Ipv4Address ip{};
    Ipv4Address subnetMask{};
    Ipv4Address gateway{};
    Ipv4Address dns{};

    bool operator==(const NetworkSettings&) const = default;
};

} // namespace netlark
