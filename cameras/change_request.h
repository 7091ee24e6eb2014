#pragma once

#include "cameras/address_checks.h"
#include "cameras/camera.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace netlark {

/// One IPv4 address field of a form as read: its four octets (a blank octet
/// reads as 0) and how many of them are filled.
struct AddressFieldValue {
    Ipv4Address octets{};
    int filled = 0;

    bool complete() const { return filled == IPV4_OCTET_COUNT; }
};

/// The main window's form when Change Network Configurations is pressed.
struct ConfigFormValues {
    std::string_view adminId;
    std::string_view adminPassword;
    AddressFieldValue ip;
    AddressFieldValue gateway;
    AddressFieldValue subnetMask;
    AddressFieldValue dns;
};

/// The form's four addresses, blank octets as 0.
NetworkSettings settingsOf(const ConfigFormValues& form);

/// Why no change request may go to the selected camera (nullptr: no camera
/// is selected), checking in this order: a camera ("Invalid Camera"), ID and
/// password both present, each address field complete (IP, gateway, subnet
/// mask, DNS), then the addresses themselves (settingsRefusal()). Nothing
/// when the request may be built.
std::optional<AddressRefusal> changeRefusal(const Camera* selected, const ConfigFormValues& form);

/// A change for one camera, as it is sent: the camera as it announced itself
/// (its family, MAC and carried values go back to it), the addresses it is
/// given, the credentials, and the adapter it was heard on.
struct ChangeOrder {
    Camera camera;
    NetworkSettings settings;
    std::string adminId;
    std::string adminPassword;
    AdapterIndex arrivalAdapter = 0;

    bool operator==(const ChangeOrder&) const = default;
};

using ChangeRequest = std::variant<LinuxDatagram, VxWorksRequest>;

/// The change request in the camera's family. A Linux request carries
/// `senderMac` as sender_mac, so a request sent on several adapters is built
/// once for each; a VxWorks request carries no sender. The admin texts are
/// sent byte for byte, at most 10 bytes each.
ChangeRequest buildChangeRequest(const ChangeOrder& order, const MacAddress& senderMac);

/// The request's bytes as they go on the wire.
std::span<const std::uint8_t> requestBytes(const ChangeRequest& request);

} // namespace netlark
