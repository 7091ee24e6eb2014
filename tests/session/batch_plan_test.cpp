/*
 * Checks how a batch form becomes jobs. planBatch returns either a BatchPlan, with one job per
 * checked camera and cameraOfJob naming each job's camera, or the message of the first fault.
 * previewAddresses gives the new addresses alone. The cameras come from cameraAt, and tableOf
 * lists them under their adapters. batchSetup builds the camera list from the table's shown rows,
 * and jobsFor turns changes asked for by MAC into jobs.
 */
#include "cameras/messages.h"
#include "session/batch_plan.h"
#include "tests/cameras/sample_cameras.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark {
namespace {

BatchCamera cameraAt(const Ipv4Address& ip, unsigned adapter = 2, bool checked = true) {
    LinuxAnnouncement announcement = samples::linuxAnnouncement();
    announcement.settings.ip = ip;
    // The MAC's last byte follows the address's last octet, so cameras at different addresses
    // differ in MAC. Each camera defaults to adapter 2 and to checked.
    announcement.mac[5] = ip[3];
    return {cameraOf(announcement), adapter, checked};
}

AddressFieldValue complete(const Ipv4Address& address) {
    // All IPV4_OCTET_COUNT octets count as filled. Tests lower filled to make a field incomplete.
    return {address, IPV4_OCTET_COUNT};
}

/// The table that lists `cameras`.
CameraTable tableOf(const std::vector<BatchCamera>& cameras) {
    CameraTable table;
    for (const BatchCamera& camera : cameras) {
        table.insert(camera.camera, camera.arrivalAdapter);
    }
    return table;
}

BatchForm goodForm() {
    return {"admin",
            "secret",
            complete({10, 0, 0, 5}),
            complete({255, 255, 255, 0}),
            complete({10, 0, 0, 1}),
            complete({8, 8, 8, 8})};
}

TEST(BatchPlan, EachCheckedCameraGetsAJobWithTheFormsSettingsAndItsOwnAdapter) {
    const std::vector<BatchCamera> cameras{cameraAt({10, 0, 0, 5}, 2),
                                           cameraAt({10, 0, 0, 6}, 2, false),
                                           cameraAt({192, 168, 0, 9}, 3)};
    const std::vector<Ipv4Address> listed{{10, 0, 0, 5}, {10, 0, 0, 6}, {192, 168, 0, 9}};

    // The braces hold the listed addresses and then the computer's own, here none.
    const auto planned = planBatch(goodForm(), cameras, {listed, {}}, tableOf(cameras));

    ASSERT_TRUE(std::holds_alternative<BatchPlan>(planned)) << std::get<std::string>(planned);
    const BatchPlan& plan = std::get<BatchPlan>(planned);
    // The jobs skip the unchecked camera at index 1, so job 1 maps to camera 2.
    EXPECT_EQ(plan.cameraOfJob, (std::vector<std::size_t>{0, 2}));
    ASSERT_EQ(plan.jobs.size(), 2u);
    // The first keeps its own address; .6 belongs to the unchecked camera.
    EXPECT_EQ(plan.jobs[0].order->settings,
              (NetworkSettings{{10, 0, 0, 5}, {255, 255, 255, 0}, {10, 0, 0, 1}, {8, 8, 8, 8}}));
    const ChangeOrder& second = *plan.jobs[1].order;
    EXPECT_EQ(second.settings.ip, (Ipv4Address{10, 0, 0, 7}));
    EXPECT_EQ(second.camera, cameras[2].camera);
    EXPECT_EQ(second.arrivalAdapter, 3u);
    EXPECT_EQ(second.adminId, "admin");
    EXPECT_EQ(second.adminPassword, "secret");
    EXPECT_EQ(plan.jobs[1].mac, cameras[2].camera.mac);
}

struct Refusal {
    const char* name;
    BatchForm form;
    std::string message;
};

// Takes the form by value, so each case changes its own copy of goodForm().
BatchForm with(BatchForm form, auto change) {
    change(form);
    return form;
}

class BatchPlanRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(BatchPlanRefusal, RefusesWithTheFirstFaultsMessage) {
    // All three cameras are checked and listed at .5 to .7, the same addresses the good form would
    // give them.
    const std::vector<BatchCamera> cameras{cameraAt({10, 0, 0, 5}), cameraAt({10, 0, 0, 6}),
                                           cameraAt({10, 0, 0, 7})};

    const std::vector<Ipv4Address> listed{{10, 0, 0, 5}, {10, 0, 0, 6}, {10, 0, 0, 7}};

    const auto planned = planBatch(GetParam().form, cameras, {listed, {}}, tableOf(cameras));

    ASSERT_TRUE(std::holds_alternative<std::string>(planned));
    EXPECT_EQ(std::get<std::string>(planned), GetParam().message);
}

const std::string CREDENTIALS(messages::CREDENTIALS_MISSING);
const std::string IP(messages::INVALID_IP);
const std::string MASK(messages::INVALID_SUBNET_MASK);
const std::string GATEWAY(messages::INVALID_GATEWAY);
const std::string DNS(messages::INVALID_DNS);

INSTANTIATE_TEST_SUITE_P(
    Faults, BatchPlanRefusal,
    ::testing::Values(
        // The credentials come first, as in the window's own change.
        Refusal{"NoPasswordBeforeAnIncompleteAddress",
                with(goodForm(),
                     [](BatchForm& f) {
                         // Both the password and the first address are wrong here. The expected
                         // message shows that the credentials are judged first.
                         f.adminPassword = "";
                         f.firstIp.filled = 3;
                     }),
                CREDENTIALS},
        Refusal{"NoId", with(goodForm(), [](BatchForm& f) { f.adminId = ""; }), CREDENTIALS},
        // The fields in this form's order: the mask sits above the gateway.
        Refusal{"IncompleteMaskBeforeIncompleteGateway",
                with(goodForm(),
                     [](BatchForm& f) {
                         // The mask is judged before the gateway, so with two incomplete fields
                         // the mask's message is the one given.
                         f.subnetMask.filled = 2;
                         f.gateway.filled = 0;
                     }),
                MASK},
        Refusal{"IncompleteDns", with(goodForm(), [](BatchForm& f) { f.dns.filled = 3; }), DNS},
        Refusal{"MaskWithAHole",
                with(goodForm(),
                     [](BatchForm& f) {
                         f.subnetMask.octets = {255, 0, 255, 0};
                     }),
                MASK},
        Refusal{"FirstIsTheNetworkAddress",
                with(goodForm(),
                     [](BatchForm& f) {
                         f.firstIp.octets = {10, 0, 0, 0};
                     }),
                IP},
        Refusal{"GatewayInAnotherSubnet",
                with(goodForm(),
                     [](BatchForm& f) {
                         f.gateway.octets = {10, 0, 1, 1};
                     }),
                GATEWAY},
        // 10.0.0.4/30 has two hosts, .5 and .6.
        Refusal{"TooFewAddresses",
                with(goodForm(),
                     [](BatchForm& f) {
                         f.firstIp.octets = {10, 0, 0, 5};
                         f.subnetMask.octets = {255, 255, 255, 252};
                         // Three cameras need three addresses counted from .5, but the /30 holds
                         // only .5 and .6.
                         f.gateway.octets = {0, 0, 0, 0};
                     }),
                "Error : not enough addresses in the subnet for 3 cameras"},
        // 126.0.0.0/7 takes in loopback: the count reaches 127.0.0.0.
        Refusal{"CountingIntoLoopback",
                with(goodForm(),
                     [](BatchForm& f) {
                         f.firstIp.octets = {126, 255, 255, 254};
                         f.subnetMask.octets = {254, 0, 0, 0};
                         f.gateway.octets = {0, 0, 0, 0};
                     }),
                IP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchPlan, UncheckedCamerasTakeNoAddress) {
    const std::vector<BatchCamera> cameras{cameraAt({192, 168, 0, 5}),
                                           cameraAt({192, 168, 0, 6}, 2, false),
                                           cameraAt({192, 168, 0, 7})};
    const std::vector<Ipv4Address> listed{{192, 168, 0, 5}, {192, 168, 0, 6}, {192, 168, 0, 7}};
    const BatchForm form = with(goodForm(), [](BatchForm& f) {
        f.subnetMask.octets = {255, 255, 255, 248}; // hosts .1 to .6; .1 is the gateway
        f.firstIp.octets = {10, 0, 0, 2};
    });
    // The computer holds .2 to .4, so the checked cameras count past them to .5 and .6. The
    // unchecked camera takes none; if it took one, the two host addresses left would not be
    // enough.
    const std::vector<Ipv4Address> computer{{10, 0, 0, 2}, {10, 0, 0, 3}, {10, 0, 0, 4}};

    const auto planned = planBatch(form, cameras, {listed, computer}, tableOf(cameras));

    ASSERT_TRUE(std::holds_alternative<BatchPlan>(planned)) << std::get<std::string>(planned);
    EXPECT_EQ(std::get<BatchPlan>(planned).jobs.size(), 2u);
    // The second checked camera, at index 2, is job 1 and gets the last host, .6.
    EXPECT_EQ(std::get<BatchPlan>(planned).jobs[1].order->settings.ip, (Ipv4Address{10, 0, 0, 6}));
}

// A site that changes only its gateway or DNS: each camera keeps its own
// address, whatever the first IP field holds, and the checks hold for the
// result, naming the camera they refuse.
TEST(BatchPlan, KeepingAddressesGivesEachCameraItsOwnWithTheFormsOtherSettings) {
    const std::vector<BatchCamera> cameras{cameraAt({10, 0, 0, 5}), cameraAt({10, 0, 0, 9}),
                                           cameraAt({10, 0, 0, 7}, 2, false)};
    const std::vector<Ipv4Address> listed{{10, 0, 0, 5}, {10, 0, 0, 9}, {10, 0, 0, 7}};
    BatchForm form = with(goodForm(), [](BatchForm& f) {
        f.keepAddresses = true;
        // With keepAddresses set, an empty first IP field is not a fault.
        f.firstIp.filled = 0;
        f.gateway.octets = {10, 0, 0, 254};
    });

    // The unchecked camera at .7 gets no address in the preview.
    EXPECT_EQ(previewAddresses(form, cameras, {listed, {}}),
              (NewAddresses{Ipv4Address{10, 0, 0, 5}, Ipv4Address{10, 0, 0, 9}, std::nullopt}));
    const auto planned = planBatch(form, cameras, {listed, {}}, tableOf(cameras));
    ASSERT_TRUE(std::holds_alternative<BatchPlan>(planned)) << std::get<std::string>(planned);
    const BatchPlan& plan = std::get<BatchPlan>(planned);
    ASSERT_EQ(plan.jobs.size(), 2u);
    // The camera at .9 keeps .9 and takes the form's mask, gateway .254 and DNS.
    EXPECT_EQ(plan.jobs[1].order->settings,
              (NetworkSettings{{10, 0, 0, 9}, {255, 255, 255, 0}, {10, 0, 0, 254}, {8, 8, 8, 8}}));

    form.subnetMask.octets = {255, 255, 255, 252}; // 10.0.0.4/30: .9 is outside
    form.gateway.octets = {10, 0, 0, 6};
    const auto refused = planBatch(form, cameras, {listed, {}}, tableOf(cameras));
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    // The 11 extra characters are " (LX-0001: ", which is the space, bracket, serial, colon and
    // space that follow the message.
    EXPECT_EQ(std::get<std::string>(refused).substr(0, GATEWAY.size() + 11),
              GATEWAY + " (LX-0001: ")
        << std::get<std::string>(refused);
}

struct Preview {
    const char* name;
    BatchForm form;
    std::optional<NewAddresses> expected;
};

class BatchPreview : public ::testing::TestWithParam<Preview> {};

TEST_P(BatchPreview, FollowsTheFirstAddressAndTheMask) {
    // There is one checked camera and one unchecked. The empty braces give no listed or computer
    // addresses, so nothing is skipped.
    const std::vector<BatchCamera> cameras{cameraAt({192, 168, 0, 9}),
                                           cameraAt({192, 168, 0, 8}, 2, false)};

    // An expected nullopt means no preview at all, not a preview with empty entries.
    EXPECT_EQ(previewAddresses(GetParam().form, cameras, {}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BatchPreview,
    ::testing::Values(
        Preview{"Complete", goodForm(), NewAddresses{Ipv4Address{10, 0, 0, 5}, std::nullopt}},
        // Credentials, gateway and DNS are judged by Apply alone.
        Preview{"IncompleteGatewayAndNoCredentials",
                with(goodForm(),
                     [](BatchForm& f) {
                         f.adminId = "";
                         f.gateway.filled = 1;
                         f.dns.filled = 0;
                     }),
                NewAddresses{Ipv4Address{10, 0, 0, 5}, std::nullopt}},
        Preview{"IncompleteFirst", with(goodForm(), [](BatchForm& f) { f.firstIp.filled = 3; }),
                std::nullopt},
        Preview{"IncompleteMask", with(goodForm(), [](BatchForm& f) { f.subnetMask.filled = 0; }),
                std::nullopt},
        Preview{"MaskWithAHole",
                with(goodForm(),
                     [](BatchForm& f) {
                         // An invalid mask gives no preview rather than an error message.
                         f.subnetMask.octets = {255, 0, 255, 0};
                     }),
                std::nullopt},
        Preview{"FirstIsTheBroadcastAddress",
                with(goodForm(),
                     [](BatchForm& f) {
                         f.firstIp.octets = {10, 0, 0, 255};
                     }),
                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The batch is the list as shown: sorted and filtered rows, in view order.
// Every listed camera's address stays taken, shown or not.
TEST(BatchSetup, TakesTheShownRowsInTheirOrderAndKeepsEveryListedAddress) {
    CameraTable table;
    LinuxAnnouncement camera = samples::linuxAnnouncement();
    // The last octet also serves as the arrival adapter, so CAM-10 comes through adapter 10.
    for (const std::uint8_t last : {10, 11, 12}) {
        camera.serial = decltype(camera.serial)::from("CAM-" + std::to_string(last));
        camera.settings.ip = {10, 0, 0, last};
        table.insert(cameraOf(camera), last);
    }
    const std::vector<int> shown{2, 0}; // CAM-12 first, CAM-11 filtered out
    const std::vector<SubnetAddress> adapters{{{10, 0, 0, 2}, {255, 255, 255, 0}}};

    // The 0 is the selected table row, CAM-10, which sits at place 1 among the shown rows.
    const BatchSetup setup = batchSetup(table, shown, 0, adapters);
    ASSERT_EQ(setup.cameras.size(), 2u);
    EXPECT_EQ(setup.cameras[0].camera.serial.view(), "CAM-12");
    EXPECT_EQ(setup.cameras[0].arrivalAdapter, 12u);
    EXPECT_EQ(setup.cameras[1].camera.serial.view(), "CAM-10");
    EXPECT_EQ(setup.selected, 1) << "the selected table row's place among those shown";
    // CAM-11 is filtered out of the shown rows, yet its address still counts as listed.
    EXPECT_EQ(setup.listedAddresses.size(), 3u);
    // The computer's address comes from its adapter's address, without the mask.
    EXPECT_EQ(setup.computerAddresses, (std::vector<Ipv4Address>{{10, 0, 0, 2}}));
    EXPECT_EQ(batchSetup(table, shown, 1, adapters).selected, std::nullopt) << "not shown";
}

// A change asked for by MAC takes the camera's values for what it leaves
// out, and its adapter; a MAC no camera has gives a job without an order.
TEST(JobsFor, FillWhatIsLeftOutFromTheListedCamera) {
    CameraTable table;
    const Camera linux = cameraOf(samples::linuxAnnouncement());
    const Camera vxworks = cameraOf(samples::vxworksAnnouncement());
    table.insert(linux, 4);
    table.insert(vxworks, 5);
    // The first change names the VxWorks camera's MAC with a new IP and DNS, leaving the gateway
    // and mask to come from the camera. The second change names a MAC that no camera has.
    const std::vector<WantedChange> wanted{{.line = 2,
                                            .mac = vxworks.mac,
                                            .ip = Ipv4Address{172, 16, 3, 9},
                                            .gateway = {},
                                            .mask = {},
                                            .dns = Ipv4Address{1, 1, 1, 1},
                                            .adminId = "admin",
                                            .adminPassword = "pw"},
                                           {.line = 3,
                                            .mac = {9, 9, 9, 9, 9, 9},
                                            .ip = {},
                                            .gateway = {},
                                            .mask = {},
                                            .dns = {},
                                            .adminId = "admin",
                                            .adminPassword = "pw"}};

    const std::vector<BatchJob> jobs = jobsFor(table, wanted);
    ASSERT_EQ(jobs.size(), 2u);
    ASSERT_TRUE(jobs[0].order.has_value());
    EXPECT_EQ(jobs[0].line, 2);
    EXPECT_EQ(jobs[0].order->camera, vxworks);
    // The adapter comes from the table, where the VxWorks camera was inserted with 5.
    EXPECT_EQ(jobs[0].order->arrivalAdapter, 5u);
    EXPECT_EQ(
        jobs[0].order->settings,
        (NetworkSettings{
            {172, 16, 3, 9}, vxworks.settings.subnetMask, vxworks.settings.gateway, {1, 1, 1, 1}}));
    EXPECT_EQ(jobs[0].order->adminPassword, "pw");
    EXPECT_EQ(jobs[1].line, 3);
    EXPECT_FALSE(jobs[1].order.has_value());
    // A job with no order is planned to end as NotFound.
    EXPECT_EQ(plannedResult(jobs[1]), BatchResult::NotFound);
}

} // namespace
} // namespace netlark
