/*
 * Drives the camera setup window as a user would: SetUp announces one Linux and one VxWorks
 * camera, and each test clicks a row, types credentials and addresses, then presses "change". It
 * checks the change orders the fake link recorded and the message texts collected by the fixture.
 * The parameterised suites run every refused input against both rows, so both camera kinds must
 * refuse it alike, with the same message and no order sent. The remaining tests cover duplicate
 * addresses, the selection surviving insertions and rescans, and a failed send.
 */
#include "camera_setup_fixture.h"
#include "cameras/camera_text.h"
#include "cameras/messages.h"
#include "ui/ip_address_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <utility>
#include <vector>

namespace netlark::testing {
namespace {

// Rows are sorted by serial regardless of case, so "LX-0002" sorts before "vx-0001" and the Linux
// camera takes row 0.
constexpr int LINUX_ROW = 0;   // "LX-0002"
constexpr int VXWORKS_ROW = 1; // "vx-0001"

class ChangeNetworkTest : public CameraSetupTest {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp stops the test body from running, so every test can click
        // both rows knowing both are listed.
        openDialog(std::chrono::milliseconds(50));
        announce(linuxCamera("LX-0002"));
        announce(vxworksCamera("vx-0001"));
        ASSERT_TRUE(waitForRows(2));
    }

    // Yields an empty string when there are no messages or several, so a comparison with one
    // expected text also fails if an extra box appeared.
    std::string onlyMessage() const {
        return messages.texts().size() == 1 ? messages.texts()[0].toStdString() : "";
    }
};

/// The Linux camera's change as the form holds it after the user typed
/// "admin", "secret" and the IP address 10.0.0.77: the camera as it
/// announced itself, through the adapter it was heard on.
ChangeOrder linuxChangeTo77() {
    // The settings start from those linuxCamera gives every camera, as the form shows them after
    // the row is clicked; only the IP address differs, matching what the test types.
    ChangeOrder expected{cameraOf(linuxCamera("LX-0002")), linuxCamera("").settings, "admin",
                         "secret", CAMERA_ADAPTER};
    expected.settings.ip = {10, 0, 0, 77};
    return expected;
}

TEST_F(ChangeNetworkTest, SendsTheLinuxChangeForTheSelectedCamera) {
    window().clickRow(LINUX_ROW);
    window().typeCredentials("admin", "secret");
    window().addressField("ipAddress").set({10, 0, 0, 77});

    window().press("change");

    EXPECT_EQ(link.changes(), std::vector{linuxChangeTo77()});
    EXPECT_TRUE(messages.texts().empty());
}

// No address is typed here, so the expected settings are the announced ones unchanged; ten
// characters is the most the password field accepts.
TEST_F(ChangeNetworkTest, SendsTheVxWorksChangeWithATenCharacterPassword) {
    window().clickRow(VXWORKS_ROW);
    window().typeCredentials("root", "0123456789");

    window().press("change");

    const ChangeOrder expected{cameraOf(vxworksCamera("vx-0001")), vxworksCamera("").settings,
                               "root", "0123456789", CAMERA_ADAPTER};
    EXPECT_EQ(link.changes(), std::vector{expected});
}

TEST_F(ChangeNetworkTest, TheCredentialFieldsTakeAtMostTenPrintableAsciiCharacters) {
    // Key events that carry their text: QTest types ASCII only.
    for (const QChar character : QString::fromUtf8("ab\u00e9\tc")) {
        // QTest types ASCII only, so "é" and the tab go in as raw key events carrying their text;
        // the field drops both and keeps "abc", and the password keeps only the first ten of the
        // thirteen characters typed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&window().adminId(), &press);
    }
    QTest::keyClicks(&window().adminPassword(), "0123456789ABC");
    EXPECT_EQ(window().adminId().text(), "abc");
    EXPECT_EQ(window().adminPassword().text(), "0123456789");
}

struct MissingCredentials {
    const char* name;
    const char* id;
    const char* password;
};

class MissingCredentialsTest : public ChangeNetworkTest,
                               public ::testing::WithParamInterface<MissingCredentials> {};

// Both rows are tried in turn, so exactly two messages are expected, one per camera kind, and
// neither press may send an order.
TEST_P(MissingCredentialsTest, AreReportedAndNothingIsSent) {
    for (const int row : {LINUX_ROW, VXWORKS_ROW}) {
        window().clickRow(row);
        window().typeCredentials(GetParam().id, GetParam().password);
        window().press("change");
    }
    ASSERT_EQ(messages.texts().size(), 2u);
    for (const QString& text : messages.texts()) {
        EXPECT_EQ(text.toStdString(), messages::CREDENTIALS_MISSING);
    }
    EXPECT_TRUE(link.changes().empty());
}

// The naming lambda makes each case's name the test's suffix, e.g.
// Fields/MissingCredentialsTest.AreReportedAndNothingIsSent/IdOnly.
INSTANTIATE_TEST_SUITE_P(Fields, MissingCredentialsTest,
                         ::testing::Values(MissingCredentials{"IdOnly", "admin", ""},
                                           MissingCredentials{"PasswordOnly", "", "secret"},
                                           MissingCredentials{"Neither", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IncompleteAddress {
    const char* field;
    std::string_view message;
};

class IncompleteAddressTest : public ChangeNetworkTest,
                              public ::testing::WithParamInterface<IncompleteAddress> {};

TEST_P(IncompleteAddressTest, IsRefusedWithItsMessageAndNothingIsSent) {
    for (const int row : {LINUX_ROW, VXWORKS_ROW}) {
        window().clickRow(row);
        window().typeCredentials("admin", "secret");
        // Clearing the third of the field's line edits leaves that address with a blank octet; the
        // message expected depends on which of the four fields was blanked.
        window().addressField(GetParam().field).findChildren<QLineEdit*>().at(2)->clear();
        window().press("change");
    }
    ASSERT_EQ(messages.texts().size(), 2u);
    for (const QString& text : messages.texts()) {
        EXPECT_EQ(text.toStdString(), GetParam().message);
    }
    EXPECT_TRUE(link.changes().empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, IncompleteAddressTest,
                         ::testing::Values(IncompleteAddress{"ipAddress", messages::INVALID_IP},
                                           IncompleteAddress{"gateway", messages::INVALID_GATEWAY},
                                           IncompleteAddress{"subnetMask",
                                                             messages::INVALID_SUBNET_MASK},
                                           IncompleteAddress{"dns", messages::INVALID_DNS}),
                         [](const auto& info) { return std::string(info.param.field); });

struct UnusableAddresses {
    const char* name;
    /// Typed into the form of each camera in turn: field name, dotted text.
    std::vector<std::pair<const char*, QString>> typed;
    std::string_view message;
};

class UnusableAddressesTest : public ChangeNetworkTest,
                              public ::testing::WithParamInterface<UnusableAddresses> {};

TEST_P(UnusableAddressesTest, AreRefusedWithTheFieldsMessageAndNothingIsSent) {
    for (const int row : {LINUX_ROW, VXWORKS_ROW}) {
        window().clickRow(row);
        window().typeCredentials("admin", "secret");
        // Fields are typed in the listed order, so an address, its mask and its gateway are all in
        // place before "change" is pressed.
        for (const auto& [field, dotted] : GetParam().typed) {
            window().typeAddress(field, dotted);
        }
        window().press("change");
    }
    ASSERT_EQ(messages.texts().size(), 2u);
    for (const QString& text : messages.texts()) {
        EXPECT_EQ(text.toStdString(), GetParam().message);
    }
    EXPECT_TRUE(link.changes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UnusableAddressesTest,
    ::testing::Values(
        UnusableAddresses{
            "MaskWithAGap", {{"subnetMask", "255.0.255.0"}}, messages::INVALID_SUBNET_MASK},
        UnusableAddresses{"ZeroIp", {{"ipAddress", "0.0.0.0"}}, messages::INVALID_IP},
        UnusableAddresses{"BroadcastIp", {{"ipAddress", "255.255.255.255"}}, messages::INVALID_IP},
        UnusableAddresses{"LoopbackIp", {{"ipAddress", "127.0.0.1"}}, messages::INVALID_IP},
        UnusableAddresses{"MulticastIp", {{"ipAddress", "224.0.0.1"}}, messages::INVALID_IP},
        UnusableAddresses{
            "NetworkAddress",
            {{"ipAddress", "10.7.0.0"}, {"subnetMask", "255.255.255.0"}, {"gateway", "10.7.0.1"}},
            messages::INVALID_IP},
        UnusableAddresses{
            "SubnetBroadcastAddress",
            {{"ipAddress", "10.7.0.255"}, {"subnetMask", "255.255.255.0"}, {"gateway", "10.7.0.1"}},
            messages::INVALID_IP},
        UnusableAddresses{
            "GatewayOutsideTheSubnet", {{"gateway", "10.9.9.1"}}, messages::INVALID_GATEWAY},
        // Refused on every face alike: the command line and Batch Change too.
        UnusableAddresses{"ZeroMask", {{"subnetMask", "0.0.0.0"}}, messages::INVALID_SUBNET_MASK},
        UnusableAddresses{
            "GatewayIsTheCamerasOwnAddress",
            {{"ipAddress", "10.7.0.5"}, {"subnetMask", "255.255.255.0"}, {"gateway", "10.7.0.5"}},
            messages::INVALID_GATEWAY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeNetworkTest, AnyAddressOnTheSubnetIsSentWithoutAGateway) {
    window().clickRow(LINUX_ROW);
    window().typeCredentials("admin", "secret");
    window().typeAddress("ipAddress", "10.0.0.254");
    window().typeAddress("gateway", "0.0.0.0");

    window().press("change");

    ChangeOrder expected = linuxChangeTo77();
    expected.settings.ip = {10, 0, 0, 254};
    expected.settings.gateway = {0, 0, 0, 0};
    EXPECT_EQ(link.changes(), std::vector{expected});
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ChangeNetworkTest, AnAddressAnotherCameraHasIsRefusedButTheCamerasOwnIsSentBack) {
    LinuxAnnouncement other = linuxCamera("OTHER");
    other.mac[5] = 0x88;
    other.settings.ip = {10, 0, 0, 9};
    LinuxAnnouncement twin = linuxCamera("TWIN");
    // TWIN keeps the default address of LX-0002 but gets its own MAC, so the list holds two
    // cameras at one address.
    twin.mac[5] = 0x77; // another camera at the address of LX-0002
    announce(other);
    announce(twin);
    ASSERT_TRUE(waitForRows(4));
    // "LX-0002" still sorts before "OTHER" and "TWIN", so the row index from SetUp still points at
    // it.
    ASSERT_EQ(window().rowTexts(LINUX_ROW)[COLUMN_SERIAL], "LX-0002");

    window().clickRow(LINUX_ROW);
    window().typeCredentials("admin", "secret");
    window().typeAddress("ipAddress", "10.0.0.9");
    window().press("change");
    EXPECT_EQ(onlyMessage(), "Error : IP Address already used by OTHER");
    EXPECT_TRUE(link.changes().empty());

    // The camera's own address is accepted even though TWIN shares it; the message count stays at
    // the earlier one and exactly one order goes out.
    window().typeAddress("ipAddress", "10.0.0.5");
    window().press("change");
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(link.changes().size(), 1u);
}

TEST_F(ChangeNetworkTest, WithoutASelectedCameraSaysInvalidCamera) {
    window().clickRow(LINUX_ROW);
    const QRect row = window().list().visualRect(window().model().index(LINUX_ROW, 0));
    // A Ctrl-click on the selected row deselects it, leaving the list with no selection while the
    // form keeps its contents.
    QTest::mouseClick(window().list().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      row.center());
    ASSERT_TRUE(window().list().selectionModel()->selectedRows().isEmpty());
    window().typeCredentials("admin", "secret");

    window().press("change");
    EXPECT_EQ(onlyMessage(), messages::INVALID_CAMERA);
    EXPECT_TRUE(link.changes().empty());
}

TEST_F(ChangeNetworkTest, ARescanForgetsTheSelectedCamera) {
    window().clickRow(LINUX_ROW);
    // The rescan button is waited for because it is only enabled once the first scan has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().button("rescan").isEnabled(); }, 10000));
    window().press("rescan");
    announce(linuxCamera("LX-0002"));
    ASSERT_TRUE(waitForRows(1));

    window().typeCredentials("admin", "secret");
    window().press("change");

    EXPECT_TRUE(window().button("change").isEnabled());
    // The rescan drops the selection and nothing brings it back, so the press is refused although
    // a camera sits in the clicked row and the button stays enabled.
    EXPECT_EQ(onlyMessage(), messages::INVALID_CAMERA)
        << "the camera now in the same row was never chosen";
    EXPECT_TRUE(link.changes().empty());
}

TEST_F(ChangeNetworkTest, TheRequestGoesToTheSelectedCameraAfterOthersArriveAboveIt) {
    window().clickRow(VXWORKS_ROW);
    window().typeCredentials("root", "pass");
    // Both serials sort above "vx-0001", pushing the selected camera from row 1 to row 3; the
    // order must still go to it with the credentials typed before the arrivals.
    announce(linuxCamera("A-FIRST"));
    announce(linuxCamera("B-SECOND"));
    ASSERT_TRUE(waitForRows(4));

    window().press("change");

    ASSERT_EQ(link.changes().size(), 1u);
    const ChangeOrder sent = link.changes()[0];
    EXPECT_EQ(sent.camera, cameraOf(vxworksCamera("vx-0001")));
    EXPECT_EQ(sent.adminPassword, "pass") << "the typed credentials were kept";
}

TEST_F(ChangeNetworkTest, AFailedSendIsReported) {
    window().clickRow(LINUX_ROW);
    window().typeCredentials("admin", "secret");
    // Marks the next send attempt as failing, so the send that this press makes fails, while the
    // sends that came before it are not affected.
    link.failingSends = {link.sendAttempts() + 1};
    window().press("change");
    EXPECT_EQ(onlyMessage(), messages::SENDTO_ERROR);
}

} // namespace
} // namespace netlark::testing
