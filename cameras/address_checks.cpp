#include "cameras/address_checks.h"

#include "cameras/messages.h"

#include <bit>
#include <cstdint>

namespace netlark {

namespace {

constexpr Ipv4Address NO_GATEWAY{0, 0, 0, 0};

std::uint32_t toNumber(const Ipv4Address& address) {
    return std::uint32_t{address[0]} << 24 | std::uint32_t{address[1]} << 16 |
           std::uint32_t{address[2]} << 8 | std::uint32_t{address[3]};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads one decimal part of a dotted address and advances `rest` past it.
/// By hand, a character at a time: the camera table reads the address of
/// every row it lists.
std::optional<std::uint8_t> readStrictPart(std::string_view& rest) {
    constexpr std::size_t MAX_DIGITS = 3;
    std::size_t digits = 0;
    unsigned value = 0;
    for (; digits < rest.size() && isDigit(rest[digits]); ++digits) {
        if (digits == MAX_DIGITS) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(rest[digits] - '0');
    }
    if (digits == 0 || (digits > 1 && rest[0] == '0') || value > 255) {
        return std::nullopt;
    }
    rest.remove_prefix(digits);
    return static_cast<std::uint8_t>(value);
}

} // namespace

std::optional<Ipv4Address> parseStrictAddress(std::string_view text) {
    Ipv4Address address{};
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (i != 0) {
            if (!text.starts_with('.')) {
                return std::nullopt;
            }
            text.remove_prefix(1);
        }
        const auto part = readStrictPart(text);
        if (!part) {
            return std::nullopt;
        }
        address[i] = *part;
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return address;
}

bool isContiguousMask(const Ipv4Address& mask) {
    const std::uint32_t bits = toNumber(mask);
    return std::countl_one(bits) + std::countr_zero(bits) == 32;
}

bool inSameSubnet(const Ipv4Address& a, const Ipv4Address& b, const Ipv4Address& mask) {
    return (toNumber(a) & toNumber(mask)) == (toNumber(b) & toNumber(mask));
}

bool isReservedAddress(const Ipv4Address& address) {
    constexpr std::uint8_t LOOPBACK_NETWORK = 127;
    constexpr std::uint8_t MULTICAST_NETWORK = 0xE;
    const std::uint32_t bits = toNumber(address);
    return bits == 0 || bits == 0xFFFFFFFF || address[0] == LOOPBACK_NETWORK ||
           address[0] >> 4 == MULTICAST_NETWORK;
}

bool isUsableHostAddress(const Ipv4Address& ip, const Ipv4Address& mask) {
    if (isReservedAddress(ip)) {
        return false;
    }
    // A subnet of one or two addresses sets none aside for its network or broadcast.
    const std::uint32_t hostBits = ~toNumber(mask);
    if (std::popcount(hostBits) < 2) {
        return true;
    }
    const std::uint32_t host = toNumber(ip) & hostBits;
    return host != 0 && host != hostBits;
}

std::optional<std::string_view> settingsRefusal(const NetworkSettings& settings) {
    if (isReservedAddress(settings.ip)) {
        return messages::INVALID_IP;
    }
    if (!isContiguousMask(settings.subnetMask)) {
        return messages::INVALID_SUBNET_MASK;
    }
    if (!isUsableHostAddress(settings.ip, settings.subnetMask)) {
        return messages::INVALID_IP;
    }
    if (settings.gateway != NO_GATEWAY &&
        !(inSameSubnet(settings.ip, settings.gateway, settings.subnetMask) &&
          isUsableHostAddress(settings.gateway, settings.subnetMask))) {
        return messages::INVALID_GATEWAY;
    }
    return std::nullopt;
}

} // namespace netlark
