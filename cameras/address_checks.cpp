/*
 * Judges IPv4 settings typed into the form. It has a strict parser for dotted text, tests on masks
 * and subnets that treat addresses as 32-bit numbers, and settingsRefusal, which runs these tests
 * in order and returns the first fault. Each fault carries the window's message and a reason in
 * words, built by the private helpers here. Reserved addresses are judged before any subnet test,
 * so the reason names the most basic fault.
 */
#include "cameras/address_checks.h"

#include "cameras/camera_text.h"
#include "cameras/messages.h"

#include <bit>
#include <cstdint>

namespace netlark {

namespace {

constexpr Ipv4Address NO_ADDRESS{0, 0, 0, 0};
constexpr std::uint8_t LOOPBACK_NETWORK = 127;
// Compared with the top four bits of the first byte: 224 >> 4 and 239 >> 4 are both 0xE.
constexpr std::uint8_t MULTICAST_NETWORK = 0xE;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads one decimal part of a dotted address and advances `rest` past it.
/// By hand, a character at a time: it is on the path of every typed address.
std::optional<std::uint8_t> readStrictPart(std::string_view& rest) {
    constexpr std::size_t MAX_DIGITS = 3;
    std::size_t digits = 0;
    unsigned value = 0;
    // A fourth digit is refused before it is read, so "1234" fails instead of yielding 123 with
    // "4" left over, and value never exceeds 999.
    for (; digits < rest.size() && isDigit(rest[digits]); ++digits) {
        if (digits == MAX_DIGITS) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(rest[digits] - '0');
    }
    // Empty input or a non-digit gives no digits; "01" is refused but "0" is accepted; `rest` only
    // advances on success.
    if (digits == 0 || (digits > 1 && rest[0] == '0') || value > 255) {
        return std::nullopt;
    }
    rest.remove_prefix(digits);
    return static_cast<std::uint8_t>(value);
}

std::string dotted(const Ipv4Address& address) {
    return std::string(dottedText(address).view());
}

/// "10.0.0.0/24": the subnet of `ip` under a contiguous `mask`.
std::string subnetText(const Ipv4Address& ip, const Ipv4Address& mask) {
    const std::uint32_t maskBits = addressNumber(mask);
    return dotted(addressFromNumber(addressNumber(ip) & maskBits)) + "/" +
           std::to_string(std::popcount(maskBits));
}

/// What makes a reserved address unusable, in words.
std::string reservedReason(const Ipv4Address& address) {
    const std::string text = dotted(address);
    // Meant only for reserved addresses: whatever matches none of the first three tests is called
    // multicast.
    if (address == NO_ADDRESS) {
        return text + " means no address";
    }
    if (address == Ipv4Address{255, 255, 255, 255}) {
        return text + " is the broadcast address of every network";
    }
    if (address[0] == LOOPBACK_NETWORK) {
        return text + " is a loopback address";
    }
    return text + " is a multicast address";
}

/// Why `address` is no host of the subnet of `ip` and `mask` (a contiguous
/// mask other than 0.0.0.0); empty when it is one.
std::string notAHostReason(const Ipv4Address& address, const Ipv4Address& ip,
                           const Ipv4Address& mask) {
    if (isReservedAddress(address)) {
        return reservedReason(address);
    }
    if (!inSameSubnet(address, ip, mask)) {
        return dotted(address) + " is outside " + subnetText(ip, mask);
    }
    if (isUsableHostAddress(address, mask)) {
        return {};
    }
    const std::uint32_t hostBits = ~addressNumber(mask);
    const bool network = (addressNumber(address) & hostBits) == 0;
    return dotted(address) +
           (network ? " is the network address of " : " is the broadcast address of ") +
           subnetText(ip, mask);
}

} // namespace

std::optional<Ipv4Address> parseStrictAddress(std::string_view text) {
    Ipv4Address address{};
    // A dot is required before each part after the first, and text left after the fourth part
    // fails: "1.2.3.4." is refused.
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
    const std::uint32_t bits = addressNumber(mask);
    return std::countl_one(bits) + std::countr_zero(bits) == 32;
}

bool inSameSubnet(const Ipv4Address& a, const Ipv4Address& b, const Ipv4Address& mask) {
    return (addressNumber(a) & addressNumber(mask)) == (addressNumber(b) & addressNumber(mask));
}

bool isReservedAddress(const Ipv4Address& address) {
    const std::uint32_t bits = addressNumber(address);
    // Loopback and multicast are judged on the first byte alone.
    return bits == 0 || bits == 0xFFFFFFFF || address[0] == LOOPBACK_NETWORK ||
           address[0] >> 4 == MULTICAST_NETWORK;
}

bool isUsableHostAddress(const Ipv4Address& ip, const Ipv4Address& mask) {
    if (isReservedAddress(ip)) {
        return false;
    }
    // A subnet of one or two addresses sets none aside for its network or broadcast.
    const std::uint32_t hostBits = ~addressNumber(mask);
    // A /31 has one host bit and a /32 none; from /30 on (host bits 3) only hosts .1 and .2 pass.
    if (std::popcount(hostBits) < 2) {
        return true;
    }
    const std::uint32_t host = addressNumber(ip) & hostBits;
    return host != 0 && host != hostBits;
}

std::optional<AddressRefusal> settingsRefusal(const NetworkSettings& settings) {
    if (isReservedAddress(settings.ip)) {
        return AddressRefusal{messages::INVALID_IP, reservedReason(settings.ip)};
    }
    // A mask of 0.0.0.0 makes every address the camera's own network: it
    // would answer nothing through its gateway.
    if (settings.subnetMask == NO_ADDRESS) {
        return AddressRefusal{messages::INVALID_SUBNET_MASK, "0.0.0.0 leaves no network"};
    }
    if (!isContiguousMask(settings.subnetMask)) {
        return AddressRefusal{messages::INVALID_SUBNET_MASK,
                              dotted(settings.subnetMask) + " has a gap: its ones must come first"};
    }
    // The IP is its own reference, so "outside" cannot occur here; only the network or broadcast
    // reason can.
    if (std::string reason = notAHostReason(settings.ip, settings.ip, settings.subnetMask);
        !reason.empty()) {
        return AddressRefusal{messages::INVALID_IP, std::move(reason)};
    }
    if (settings.gateway == NO_ADDRESS) {
        return std::nullopt;
    }
    if (settings.gateway == settings.ip) {
        return AddressRefusal{messages::INVALID_GATEWAY,
                              dotted(settings.gateway) + " is the camera's own address"};
    }
    if (std::string reason = notAHostReason(settings.gateway, settings.ip, settings.subnetMask);
        !reason.empty()) {
        return AddressRefusal{messages::INVALID_GATEWAY, std::move(reason)};
    }
    return std::nullopt;
}

} // namespace netlark
