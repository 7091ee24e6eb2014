/*
 * Turns the main window's form into a change request. changeRefusal() checks, in order, a
 * selection, both credentials, that each address field is complete, and then the addresses
 * themselves. settingsOf() gathers the four addresses, and buildChangeRequest() encodes a
 * ChangeOrder in the datagram format of the camera's family. requestBytes() views the encoded
 * bytes of either format.
 */
#include "cameras/change_request.h"

#include "cameras/messages.h"

#include <array>
#include <utility>

namespace netlark {

namespace {

/// A half-typed address never reaches a camera: the first incomplete field,
/// in the form's order, names the refusal.
std::optional<AddressRefusal> incompleteAddress(const ConfigFormValues& form) {
    // The array fixes the order of the checks to the form's order, so the IP field is named even
    // when later fields are incomplete too.
    const std::array<std::pair<const AddressFieldValue*, std::string_view>, 4> checks{{
        {&form.ip, messages::INVALID_IP},
        {&form.gateway, messages::INVALID_GATEWAY},
        {&form.subnetMask, messages::INVALID_SUBNET_MASK},
        {&form.dns, messages::INVALID_DNS},
    }};
    for (const auto& [field, message] : checks) {
        if (!field->complete()) {
            // Every incomplete field gets the same detail text; only the message says which field
            // it was.
            return AddressRefusal{message, "the address is incomplete"};
        }
    }
    return std::nullopt;
}

} // namespace

NetworkSettings settingsOf(const ConfigFormValues& form) {
    // Nothing here checks how many octets were filled: a blank octet is taken as 0, so
    // completeness must be checked first, as changeRefusal() does.
    return {.ip = form.ip.octets,
            .subnetMask = form.subnetMask.octets,
            .gateway = form.gateway.octets,
            .dns = form.dns.octets};
}

std::optional<AddressRefusal> changeRefusal(const Camera* selected, const ConfigFormValues& form) {
    if (selected == nullptr) {
        return AddressRefusal{messages::INVALID_CAMERA, "no camera is selected"};
    }
    // Either credential being empty refuses the change, with no detail text.
    if (form.adminId.empty() || form.adminPassword.empty()) {
        return AddressRefusal{messages::CREDENTIALS_MISSING, {}};
    }
    if (std::optional<AddressRefusal> incomplete = incompleteAddress(form)) {
        return incomplete;
    }
    // Only a fully typed form reaches settingsRefusal(), so it never judges the zeros that stand
    // for blank octets.
    return settingsRefusal(settingsOf(form));
}

ChangeRequest buildChangeRequest(const ChangeOrder& order, const MacAddress& senderMac) {
    const ChangeRequestFields fields{.adminId = order.adminId,
                                     .adminPassword = order.adminPassword,
                                     .targetMac = order.camera.mac,
                                     .settings = order.settings,
                                     .carriedAddress = order.camera.carriedAddress,
                                     .carriedPort = order.camera.carriedPort};
    // Any family other than Linux is encoded in the VxWorks format.
    if (order.camera.family == CameraFamily::Linux) {
        return buildLinuxChange(fields, senderMac);
    }
    return buildVxWorksChange(fields);
}

std::span<const std::uint8_t> requestBytes(const ChangeRequest& request) {
    // The generic lambda is instantiated for each alternative, so the bytes of whichever array is
    // held are viewed in place; the span is valid only while the request lives.
    return std::visit([](const auto& bytes) { return std::span<const std::uint8_t>(bytes); },
                      request);
}

} // namespace netlark
