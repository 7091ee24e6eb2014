/*
 * Tests how the form and the selected camera become a change request, and when the form is refused
 * before anything is sent. buildChangeRequest takes a ChangeOrder (camera, settings from the form,
 * admin ID and password) plus the host MAC and returns the family's request in a variant.
 * Golden-byte tests fix each family's exact layout. Round-trip tests list a camera through
 * actionForDatagram, send its own values back, decode the request and compare each field with the
 * announcement. Parameterized refusal cases fix the order in which changeRefusal runs its checks
 * and the message the first failed check yields.
 */
#include "cameras/change_request.h"
#include "cameras/messages.h"
#include "cameras/received_datagram.h"
#include "protocol/byte_fields.h"
#include "sample_cameras.h"

#include <gtest/gtest.h>
#include <string>

namespace netlark {
namespace {

// The sender MAC for every request built here; the Linux tests expect it in the request's host MAC
// field.
constexpr MacAddress HOST_MAC{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};

// Marks all four octets as typed; the refusal cases lower filled to model an address the user
// typed only in part.
AddressFieldValue complete(const Ipv4Address& octets) {
    return {octets, 4};
}

// This form passes changeRefusal for both families (see ACompleteFormForEitherFamilyIsLetThrough),
// so each refusal case can break it with one or two edits. The ten-character password fills its
// field with no zero after it.
ConfigFormValues typedForm() {
    ConfigFormValues form;
    form.adminId = "admin";
    form.adminPassword = "0123456789";
    form.ip = complete({192, 168, 0, 20});
    form.gateway = complete({192, 168, 0, 1});
    form.subnetMask = complete({255, 255, 255, 0});
    form.dns = complete({8, 8, 4, 4});
    return form;
}

/// The typed form's change for `camera`.
ChangeOrder orderFor(const Camera& camera, const ConfigFormValues& form = typedForm()) {
    // The ID and password are copied into owned strings. The settings come from settingsOf on the
    // form, not from the camera.
    return {camera, settingsOf(form), std::string(form.adminId), std::string(form.adminPassword),
            0};
}

/// The Linux request as it was before scrambling.
LinuxDatagram unscrambled(LinuxDatagram datagram) {
    // The key is read back from the datagram itself; this works because the key lies within the 12
    // header bytes sent in clear. The test expects scrambling again with that key to restore the
    // clear bytes, and expects the call to return true.
    EXPECT_TRUE(scramble(datagram, fields::readU32(datagram, linux_layout::KEY)));
    return datagram;
}

TEST(BuildChangeRequest, LinuxRequestGoldenBytes) {
    const ChangeRequest request =
        buildChangeRequest(orderFor(cameraOf(samples::linuxAnnouncement())), HOST_MAC);
    // A null pointer here means the request was not built as the Linux variant.
    const auto* datagram = std::get_if<LinuxDatagram>(&request);
    ASSERT_NE(datagram, nullptr);

    // Value-initialized, so every byte after the table stays zero, as the 124-byte request
    // requires.
    LinuxDatagram expected{};
    // The request before scrambling; the rest of its 124 bytes is zero.
    const std::uint8_t clearBytes[] = {
        0,    0,    0,    0,                                    // marker
        0x3C, 0,    0,    0,                                    // payload length 60
        0x4C, 0x41, 0x52, 0x4B,                                 // key
        0xC0, 0x0F, 0,    0,                                    // checksum
        12,   0,                                                // opcode
        0x02, 0,    0,    0,    0,    0x01,                     // host MAC
        'a',  'd',  'm',  'i',  'n',  0,    0,   0,   0,   0,   // ID
        '0',  '1',  '2',  '3',  '4',  '5',  '6', '7', '8', '9', // password
        0x00, 0x1A, 0xA0, 0xBC, 0xDE, 0xFF, 0,   0,             // the camera's MAC
        20,   0,    168,  192,                                  // new IP, first octet high
        0,    255,  255,  255,                                  // new subnet mask
        1,    0,    168,  192,                                  // new gateway
        8,    8,    4,    4,                                    // new DNS, octets in order
        192,  168,  1,    200,                                  // carried address
        0x2A, 0x02,                                             // carried port 554
    };
    // The table fills the front of the datagram; the rest keeps the zeros from initialization.
    std::copy(std::begin(clearBytes), std::end(clearBytes), expected.begin());

    EXPECT_EQ(unscrambled(*datagram), expected);
    // Only the header's first 12 bytes travel in clear.
    EXPECT_TRUE(std::equal(datagram->begin(), datagram->begin() + 12, expected.begin()));
    EXPECT_NE(*datagram, expected);
}

// The VxWorks request is compared whole and has no scrambling step. Its opcode is two ASCII
// digits, and there is no host MAC. Its fields come in a different order from Linux: the IP comes
// before the camera's MAC, and the gateway before the mask.
TEST(BuildChangeRequest, VxWorksRequestGoldenBytes) {
    const ChangeRequest request =
        buildChangeRequest(orderFor(cameraOf(samples::vxworksAnnouncement())), HOST_MAC);
    const VxWorksRequest expected{
        '1',  '2',                                              // opcode
        'a',  'd',  'm',  'i',  'n',  0,    0,   0,   0,   0,   // ID
        '0',  '1',  '2',  '3',  '4',  '5',  '6', '7', '8', '9', // password, no zero after
        192,  168,  0,    20,                                   // new IP
        0x00, 0x40, 0x8C, 0xA0, 0xB1, 0xC2,                     // the camera's MAC
        192,  168,  0,    1,                                    // new gateway
        255,  255,  255,  0,                                    // new subnet mask
        8,    8,    4,    4,                                    // new DNS
        172,  16,   9,    9,                                    // carried address
        0,    0,
    };
    // Comparing whole variants also fails if buildChangeRequest picked the Linux alternative.
    EXPECT_EQ(request, ChangeRequest{expected});
}

/// The form as selecting a camera fills it: the addresses it announced.
ConfigFormValues formFromCamera(const Camera& camera) {
    // The ID and password differ from typedForm's, so the decoded request shows that they come
    // from this form.
    ConfigFormValues form;
    form.adminId = "root";
    form.adminPassword = "pass";
    form.ip = complete(camera.settings.ip);
    form.gateway = complete(camera.settings.gateway);
    form.subnetMask = complete(camera.settings.subnetMask);
    form.dns = complete(camera.settings.dns);
    return form;
}

// If the action is not ListCamera, EXPECT_NE records the failure and a default Camera lets the
// test run to its end.
Camera listedCamera(const DatagramAction& action) {
    const auto* listed = std::get_if<ListCamera>(&action);
    EXPECT_NE(listed, nullptr);
    return listed != nullptr ? listed->camera : Camera{};
}

// Pressing Change on an untouched selection sends the camera back what it
// announced, each value in the request's own layout and encoding.
TEST(BuildChangeRequest, UnchangedLinuxSelectionSendsBackTheAnnouncedValues) {
    // A non-default web port and a distinct MAC make sure these values are not replaced by
    // defaults on the way through listing.
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    announcement.webPort = 81;
    announcement.mac = {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5};
    // The camera is made the way the receive path makes it, by encoding with key 99 and handling
    // the datagram. This ensures any value lost in listing also shows up in the request.
    const Camera camera =
        listedCamera(actionForDatagram(encodeLinuxAnnouncement(announcement, 99)));

    const ChangeRequest request =
        buildChangeRequest(orderFor(camera, formFromCamera(camera)), HOST_MAC);
    ASSERT_TRUE(std::holds_alternative<LinuxDatagram>(request));
    // Decoding checks each field in the request's own layout and byte order, not just against a
    // stored copy.
    const LinuxRequest decoded = decodeLinuxRequest(std::get<LinuxDatagram>(request));
    const auto* change = std::get_if<LinuxChangeRequest>(&decoded);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->settings, announcement.settings);
    EXPECT_EQ(change->carriedAddress, announcement.carriedAddress);
    EXPECT_EQ(change->carriedPort, announcement.carriedPort);
    EXPECT_EQ(change->targetMac, announcement.mac);
    EXPECT_EQ(change->senderMac, HOST_MAC);
    EXPECT_EQ(change->adminId.view(), "root");
    EXPECT_EQ(change->adminPassword.view(), "pass");
}

// There is no carried port or sender MAC to check here: the VxWorks decode is compared only on the
// fields the family carries.
TEST(BuildChangeRequest, UnchangedVxWorksSelectionSendsBackTheAnnouncedValues) {
    const VxWorksAnnouncement announcement = samples::vxworksAnnouncement();
    const Camera camera = listedCamera(actionForDatagram(encodeVxWorksAnnouncement(announcement)));

    const ChangeRequest request =
        buildChangeRequest(orderFor(camera, formFromCamera(camera)), HOST_MAC);
    ASSERT_TRUE(std::holds_alternative<VxWorksRequest>(request));
    const VxWorksRequestContent decoded = decodeVxWorksRequest(std::get<VxWorksRequest>(request));
    const auto* change = std::get_if<VxWorksChangeRequest>(&decoded);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->settings, announcement.settings);
    EXPECT_EQ(change->carriedAddress, announcement.carriedAddress);
    EXPECT_EQ(change->targetMac, announcement.mac);
    EXPECT_EQ(change->adminId.view(), "root");
    EXPECT_EQ(change->adminPassword.view(), "pass");
}

// name becomes the instance name through the generator lambda at the end of the
// INSTANTIATE_TEST_SUITE_P call. edit changes typedForm. message is the refusal changeRefusal must
// give.
struct RefusalCase {
    std::string name;
    std::string family; // the selected camera's: "Linux", "VxWorks", or "-" for none
    void (*edit)(ConfigFormValues&);
    std::string_view message;
};

class ChangeRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Nothing is sent until the camera, the credentials and every address check
// out, in that order; the first failure names the message.
TEST_P(ChangeRefusals, FirstFailingCheckWins) {
    const RefusalCase& c = GetParam();
    const Camera camera = c.family == "Linux" ? cameraOf(samples::linuxAnnouncement())
                                              : cameraOf(samples::vxworksAnnouncement());
    ConfigFormValues form = typedForm();
    c.edit(form);
    // A family of "-" passes a null camera, which must be refused before the form is looked at.
    const std::optional<AddressRefusal> refusal =
        changeRefusal(c.family == "-" ? nullptr : &camera, form);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, c.message);
}

TEST(ChangeRefusal, ACompleteFormForEitherFamilyIsLetThrough) {
    ConfigFormValues noGateway = typedForm();
    // An all-zero gateway passes for both families, although the refusal cases show that an
    // all-zero IP does not.
    noGateway.gateway = complete({0, 0, 0, 0});
    for (const Camera& camera :
         {cameraOf(samples::linuxAnnouncement()), cameraOf(samples::vxworksAnnouncement())}) {
        EXPECT_EQ(changeRefusal(&camera, typedForm()), std::nullopt) << camera.serial.view();
        EXPECT_EQ(changeRefusal(&camera, noGateway), std::nullopt) << camera.serial.view();
    }
}

// The edits are plain functions, so they fit the function-pointer field of RefusalCase. filled = 3
// leaves the last octet untyped.
void nothing(ConfigFormValues&) {}
void noId(ConfigFormValues& form) {
    form.adminId = "";
}
void noPassword(ConfigFormValues& form) {
    form.adminPassword = "";
}
void noCredentialsAndHalfIp(ConfigFormValues& form) {
    form.adminId = "";
    form.adminPassword = "";
    form.ip.filled = 3;
}
void halfIp(ConfigFormValues& form) {
    form.ip.filled = 3;
}
void halfGateway(ConfigFormValues& form) {
    form.gateway.filled = 3;
}
void halfSubnetMask(ConfigFormValues& form) {
    form.subnetMask.filled = 3;
}
void halfDns(ConfigFormValues& form) {
    form.dns.filled = 3;
}
void emptyDns(ConfigFormValues& form) {
    form.dns.filled = 0;
}
void halfMaskAndDns(ConfigFormValues& form) {
    form.subnetMask.filled = 2;
    form.dns.filled = 1;
}
void maskWithAGap(ConfigFormValues& form) {
    form.subnetMask.octets = {255, 0, 255, 0};
}
void loopbackIp(ConfigFormValues& form) {
    form.ip.octets = {127, 0, 0, 1};
}
void zeroIp(ConfigFormValues& form) {
    form.ip.octets = {0, 0, 0, 0};
}
void subnetBroadcastIp(ConfigFormValues& form) {
    form.ip.octets = {192, 168, 0, 255};
}
void gatewayInAnotherSubnet(ConfigFormValues& form) {
    form.gateway.octets = {192, 168, 1, 1};
}
void noIdAndLoopbackIp(ConfigFormValues& form) {
    noId(form);
    loopbackIp(form);
}
void halfDnsAndZeroIp(ConfigFormValues& form) {
    halfDns(form);
    zeroIp(form);
}
void zeroIpAndMaskWithAGap(ConfigFormValues& form) {
    zeroIp(form);
    maskWithAGap(form);
}
void maskWithAGapAndGatewayElsewhere(ConfigFormValues& form) {
    maskWithAGap(form);
    gatewayInAnotherSubnet(form);
}

// The cases fix this order of checks: the camera, then the credentials, then the completeness of
// every address field (the mask before the DNS), then the values themselves (the IP before the
// mask, and the mask before the gateway).
INSTANTIATE_TEST_SUITE_P(
    Checks, ChangeRefusals,
    ::testing::Values(
        RefusalCase{"NoCamera", "-", nothing, messages::INVALID_CAMERA},
        RefusalCase{"NoCameraBeforeCredentials", "-", noId, messages::INVALID_CAMERA},
        RefusalCase{"LinuxIdOnly", "Linux", noPassword, messages::CREDENTIALS_MISSING},
        RefusalCase{"VxWorksPasswordOnly", "VxWorks", noId, messages::CREDENTIALS_MISSING},
        RefusalCase{"CredentialsBeforeAddresses", "Linux", noCredentialsAndHalfIp,
                    messages::CREDENTIALS_MISSING},
        RefusalCase{"HalfIp", "Linux", halfIp, messages::INVALID_IP},
        RefusalCase{"HalfGateway", "VxWorks", halfGateway, messages::INVALID_GATEWAY},
        RefusalCase{"HalfSubnetMask", "Linux", halfSubnetMask, messages::INVALID_SUBNET_MASK},
        RefusalCase{"HalfDns", "VxWorks", halfDns, messages::INVALID_DNS},
        RefusalCase{"EmptyDns", "Linux", emptyDns, messages::INVALID_DNS},
        RefusalCase{"MaskBeforeDns", "VxWorks", halfMaskAndDns, messages::INVALID_SUBNET_MASK},
        // Complete addresses that no camera can use: the same messages.
        RefusalCase{"MaskWithAGap", "Linux", maskWithAGap, messages::INVALID_SUBNET_MASK},
        RefusalCase{"LoopbackIp", "VxWorks", loopbackIp, messages::INVALID_IP},
        RefusalCase{"ZeroIp", "Linux", zeroIp, messages::INVALID_IP},
        RefusalCase{"SubnetBroadcastIp", "VxWorks", subnetBroadcastIp, messages::INVALID_IP},
        RefusalCase{"GatewayInAnotherSubnet", "Linux", gatewayInAnotherSubnet,
                    messages::INVALID_GATEWAY},
        RefusalCase{"CredentialsBeforeAddressValues", "VxWorks", noIdAndLoopbackIp,
                    messages::CREDENTIALS_MISSING},
        // Every field must be complete before any value is judged.
        RefusalCase{"IncompleteDnsBeforeZeroIp", "Linux", halfDnsAndZeroIp, messages::INVALID_DNS},
        RefusalCase{"IpBeforeMask", "VxWorks", zeroIpAndMaskWithAGap, messages::INVALID_IP},
        RefusalCase{"MaskBeforeGateway", "Linux", maskWithAGapAndGatewayElsewhere,
                    messages::INVALID_SUBNET_MASK}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace netlark
