#pragma once

#include "protocol/addresses.h"

#include <optional>
#include <string>
#include <string_view>

namespace netlark {

/// Reads typed text as an IPv4 address, strictly: exactly four decimal parts
/// of 0-255 separated by '.', no leading zero except a lone "0", no sign, no
/// space, no hexadecimal or octal. Anything else is nullopt.
std::optional<Ipv4Address> parseStrictAddress(std::string_view text);

/// The mask's ones, if any, all come before its zeros (0.0.0.0 to
/// 255.255.255.255, /0 to /32).
bool isContiguousMask(const Ipv4Address& mask);

bool inSameSubnet(const Ipv4Address& a, const Ipv4Address& b, const Ipv4Address& mask);

/// 0.0.0.0, 255.255.255.255, loopback (127.0.0.0/8) and multicast
/// (224.0.0.0/4): addresses no camera may have, whatever its subnet.
bool isReservedAddress(const Ipv4Address& address);

/// Whether a camera may be given `ip` in the subnet of `mask`: never a
/// reserved address, nor the network or broadcast address of the subnet. A /31
/// subnet has no network or broadcast address, so both its addresses are
/// hosts (point-to-point links); a /32 subnet's one address is a host. The
/// mask is expected contiguous.
bool isUsableHostAddress(const Ipv4Address& ip, const Ipv4Address& mask);

/// Why addresses may not be sent: the window's message for the field at
/// fault, and in a few words what is wrong with it ("192.168.0.1 is outside
/// 10.0.0.0/24"), which the command line adds in brackets.
struct AddressRefusal {
    std::string_view message;
    std::string reason;

    bool operator==(const AddressRefusal&) const = default;
};

/// The first fault of `settings`, nullopt when there is none. Fields are
/// judged in the form's order (IP, gateway, subnet mask, DNS), but the IP's
/// and the gateway's place in the subnet cannot be judged before the mask is
/// known good, so the checks run:
///   1. IP is a reserved address: the IP message;
///   2. the mask is 0.0.0.0 or not contiguous: the subnet mask message;
///   3. IP is the network or broadcast address of its subnet: the IP message;
///   4. a gateway other than 0.0.0.0 that is the camera's own address, or
///      not a usable host address in the IP's subnet: the gateway message.
/// Any DNS address is accepted, 0.0.0.0 included.
std::optional<AddressRefusal> settingsRefusal(const NetworkSettings& settings);

} // namespace netlark
