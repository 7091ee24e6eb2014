/*
 * Drives the Batch Change dialog with Qt test input. Under it are a Session and a SessionDriver
 * whose network is a FakeCameraLink. Each BatchChangeTest case calls open(), which has three
 * cameras announce through one adapter, waits for the table, then builds and shows the dialog over
 * all three rows. Cases type into the form, press keys and buttons, inject camera answers through
 * the link, and check the table's columns, the summary label, the change orders and discovery
 * scans the link recorded, and the messages caught by MessageRecorder. Parameterized suites cover
 * form filling, refused applies and closing during a run. A second fixture opens the dialog from
 * the main window's menu.
 */
#include "camera_setup_fixture.h"
#include "cameras/camera_text.h"
#include "cameras/messages.h"
#include "protocol/opcodes.h"
#include "run_when.h"
#include "support/fake_camera_link.h"
#include "ui/batch_change_dlg.h"
#include "ui/ip_address_field.h"
#include "ui/session_driver.h"
#include "watchdog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <functional>
#include <memory>

// Failures show the texts rather than their bytes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

// Announcements and answers arrive through ADAPTER unless a case passes another. The same KEY
// encodes the Linux announcements and the Linux results.
constexpr AdapterIndex ADAPTER = 3;
constexpr std::uint32_t KEY = 0x2468ACE0;
// COMPUTER is the one network the fake link reports, given a /24 mask in open(). The computed new
// addresses step over it.
constexpr Ipv4Address COMPUTER{10, 0, 0, 7};
/// A DNS server none of the cameras has: with it, every camera changes.
constexpr Ipv4Address NEW_DNS{10, 0, 0, 2};

// Each Linux camera gets its own last MAC byte and its own address, on top of linuxCamera's other
// defaults.
LinuxAnnouncement linuxAt(std::string_view serial, const Ipv4Address& ip, std::uint8_t macEnd) {
    LinuxAnnouncement camera = linuxCamera(serial);
    camera.settings.ip = ip;
    camera.mac[5] = macEnd;
    return camera;
}

/// In serial order: a Linux camera at 10.0.0.5, a VxWorks camera at
/// 192.168.1.20 and a Linux camera at 10.0.0.9; this computer is 10.0.0.7.
const LinuxAnnouncement FIRST = linuxAt("A-1", {10, 0, 0, 5}, 0x01);
const VxWorksAnnouncement SECOND = vxworksCamera("B-2");
const LinuxAnnouncement THIRD = linuxAt("C-3", {10, 0, 0, 9}, 0x03);

// The opcode is narrowed to the 16 bits a Linux result carries.
std::vector<std::uint8_t> linuxResult(int opcode) {
    return bytesOf(encodeLinuxResult(static_cast<std::uint16_t>(opcode), KEY));
}

std::vector<std::uint8_t> vxworksResult(int opcode) {
    return bytesOf(encodeVxWorksResult(opcode));
}

/// The Batch Change dialog over a session that has listed the three cameras,
/// all heard on ADAPTER, through a fake link.
class BatchChangeTest : public ::testing::Test {
public: // the cases of a table drive the dialog too
    // The cameras announce as THIRD, FIRST, SECOND, yet every case expects rows A-1, B-2, C-3, so
    // the rows do not follow arrival order. A selection goes through the driver's effects before
    // the dialog is built, so the form can fill from that row.
    void open(std::optional<int> selected = std::nullopt) {
        link.networks = {{COMPUTER, {255, 255, 255, 0}}};
        driver.start();
        announce(THIRD);
        announce(FIRST);
        announce(SECOND);
        // Announcements are handled through the event loop; qWaitFor processes events until all
        // three rows exist, or fails after 10 s.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.table().size() == 3; }, 10000));
        if (selected) {
            session.select(selected);
            driver.applyEffects();
        }
        // The row indexes handed to the batch: all three listed cameras.
        const std::vector<int> shown{0, 1, 2};
        dialog = std::make_unique<BatchChangeDlg>(driver, session.openBatch(shown));
        dialog->show();
        dialog->activateWindow();
        // Focus, Tab and Space cases depend on the dialog being the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    /// A camera's announcement, from its address through ADAPTER.
    template <typename Announcement> void announce(const Announcement& camera) {
        // The encoder is chosen at compile time. Only the Linux form carries KEY, and each
        // announcement comes from the camera's own address.
        if constexpr (std::is_same_v<Announcement, LinuxAnnouncement>) {
            link.receive(encodeLinuxAnnouncement(camera, KEY), camera.settings.ip, ADAPTER);
        } else {
            link.receive(encodeVxWorksAnnouncement(camera), camera.settings.ip, ADAPTER);
        }
    }
    /// The camera announcing the addresses it was given.
    template <typename Announcement>
    void announceAt(Announcement camera, const NetworkSettings& settings) {
        // The camera is taken by value, so the shared constants keep their settings for later
        // cases.
        camera.settings = settings;
        announce(camera);
    }
    void answer(const std::vector<std::uint8_t>& datagram, const Ipv4Address& source,
                AdapterIndex adapter = ADAPTER) {
        link.receive(datagram, source, adapter);
    }

    // Controls are found by objectName. A missing one is reported under its name.
    template <typename Widget> Widget& control(const char* name) const {
        auto* widget = dialog->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    QTableView& table() const { return control<QTableView>("cameraTable"); }
    IpAddressField& field(const char* name) const { return control<IpAddressField>(name); }
    QString summary() const { return control<QLabel>("summary").text(); }

    QString cell(int row, int column) const {
        // The display text, as the user reads it in the table.
        return table().model()->index(row, column).data().toString();
    }
    QStringList column(int column) const {
        QStringList texts;
        for (int row = 0; row < table().model()->rowCount(); ++row) {
            texts << cell(row, column);
        }
        return texts;
    }

    void typeCredentials() const {
        control<QLineEdit>("adminId").setText("admin");
        control<QLineEdit>("adminPassword").setText("secret");
    }
    /// The credentials and a DNS server none of the cameras has yet.
    void changeEveryCamera() const {
        typeCredentials();
        field("dns").set(NEW_DNS);
    }
    void press(const char* button) const {
        QTest::mouseClick(&control<QPushButton>(button), Qt::LeftButton);
    }

    bool waitForChanges(std::size_t count) {
        // The wait uses >= so a further change order cannot make it miss its moment. It gives up
        // after 10 s.
        return QTest::qWaitFor([&] { return link.changes().size() >= count; }, 10000);
    }
    /// The confirming scan, after the first scan.
    bool waitForConfirmingScan() {
        // The scan made on open is the first, so a count of 2 means the run's rescan has gone out.
        return QTest::qWaitFor([&] { return link.discoveryCount() == 2; }, 10000);
    }
    bool waitForSummary() {
        // The summary label stays empty until a run ends, so any text in it marks the end.
        return QTest::qWaitFor([&] { return !summary().isEmpty(); }, 10000);
    }

    // Session and link are declared before the driver built from them. The dialog is declared
    // last, so it is destroyed first.
    Session session;
    FakeCameraLink link;
    SessionDriver driver{session, link};
    // Its texts() are the messages the code under test showed, in order.
    MessageRecorder messages;
    std::unique_ptr<BatchChangeDlg> dialog;
};

using Column = BatchCameraModel::Column;

TEST_F(BatchChangeTest, OpensInTheFirstAddressAndTabVisitsTheFormThenTheTableAndButtons) {
    open();

    // Ten Tab presses from firstIp visit eleven controls, the last being firstIp again, which
    // shows focus wrapping at the end of the chain.
    QStringList visited{focusedControl()};
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }

    EXPECT_EQ(visited,
              (QStringList{"firstIp", "keepAddresses", "subnetMask", "gateway", "dns", "adminId",
                           "adminPassword", "cameraTable", "apply", "close", "firstIp"}));
    EXPECT_EQ(dialog->windowTitle(), "Batch Change");
    EXPECT_TRUE(control<QPushButton>("apply").isDefault());
}

TEST_F(BatchChangeTest, ScreenReadersNameTheFieldsAndReadTheTable) {
    open();

    // The '&' in each label marks the letter of its keyboard shortcut.
    const QMap<QString, QString> labelOf = fieldLabels(*dialog);
    EXPECT_EQ(labelOf, (QMap<QString, QString>{{"firstIp", "&First IP Address :"},
                                               {"subnetMask", "&Subnet Mask Address :"},
                                               {"gateway", "&Gateway Address :"},
                                               {"dns", "&DNS Server Address :"},
                                               {"adminId", "Admin's &ID :"},
                                               {"adminPassword", "Admin's &Password :"}}));
    EXPECT_EQ(control<QLineEdit>("adminPassword").echoMode(), QLineEdit::Password);

    QAccessibleTableInterface* cells =
        QAccessible::queryAccessibleInterface(&table())->tableInterface();
    ASSERT_NE(cells, nullptr);
    QStringList headers;
    for (int c = 0; c < cells->columnCount(); ++c) {
        headers << cells->columnDescription(c);
    }
    EXPECT_EQ(headers, (QStringList{"Serial Number", "MAC Address", "Current IP Address",
                                    "New IP Address", "Result"}));
    // Row 2 is C-3 even though it announced first. Its serial cell carries the row's check box,
    // which starts checked.
    QAccessibleInterface* serial = cells->cellAt(2, Column::SERIAL);
    EXPECT_EQ(serial->text(QAccessible::Name), "C-3");
    EXPECT_TRUE(serial->state().checkable);
    EXPECT_TRUE(serial->state().checked);
    EXPECT_EQ(cells->cellAt(2, Column::CURRENT_IP)->text(QAccessible::Name), "10.0.0.9");
}

// A row to select before opening, or none, and the first IP the form should then show.
struct FilledFrom {
    const char* name;
    std::optional<int> selected;
    QString ip;
};

class BatchChangeFormTest : public BatchChangeTest,
                            public ::testing::WithParamInterface<FilledFrom> {};

TEST_P(BatchChangeFormTest, FillsTheAddressesFromTheSelectedCameraElseTheFirst) {
    open(GetParam().selected);

    const auto shown = [&](const char* name) {
        const AddressFieldValue value = field(name).read();
        // Only a field with all four octets typed reads as an address; a partial one shows as
        // empty text.
        return value.filled == 4 ? QString::fromLatin1(dottedText(value.octets).view()) : "";
    };
    EXPECT_EQ(shown("firstIp"), GetParam().ip);
    // Mask, gateway and DNS come from the same camera as the first IP, so the expected values
    // depend on its family.
    const bool vxworks = GetParam().ip == "192.168.1.20";
    EXPECT_EQ(shown("subnetMask"), vxworks ? "255.255.0.0" : "255.255.255.0");
    EXPECT_EQ(shown("gateway"), vxworks ? "192.168.1.1" : "10.0.0.1");
    EXPECT_EQ(shown("dns"), vxworks ? "1.1.1.1" : "8.8.4.4");
    EXPECT_TRUE(control<QLineEdit>("adminId").text().isEmpty());
}

// Row 1 is B-2, the VxWorks camera. With no selection the form fills from row 0, A-1.
INSTANTIATE_TEST_SUITE_P(Selections, BatchChangeFormTest,
                         ::testing::Values(FilledFrom{"Selected", 1, "192.168.1.20"},
                                           FilledFrom{"NoneSelected", std::nullopt, "10.0.0.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchChangeTest, SpaceTogglesACheckFromAnyColumnAndTheNewAddressesFollow) {
    open();
    // The first keeps its own address, the computer's 10.0.0.7 is skipped.
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"10.0.0.5", "10.0.0.6", "10.0.0.8"}));

    table().setFocus();
    table().setCurrentIndex(table().model()->index(1, Column::NEW_IP));
    // Space on any cell of a row, here the New IP column, toggles that row's check.
    QTest::keyClick(&table(), Qt::Key_Space);

    EXPECT_EQ(table().model()->index(1, Column::SERIAL).data(Qt::CheckStateRole), Qt::Unchecked);
    // With B-2 unchecked it gets no address, and C-3 moves down to 10.0.0.6.
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"10.0.0.5", "", "10.0.0.6"}));

    table().setCurrentIndex(table().model()->index(1, Column::SERIAL));
    QTest::keyClick(&table(), Qt::Key_Space);
    EXPECT_EQ(table().model()->index(1, Column::SERIAL).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"10.0.0.5", "10.0.0.6", "10.0.0.8"}));
}

TEST_F(BatchChangeTest, TheNewAddressesFollowTheFirstAddressAsItIsTyped) {
    open();
    IpAddressField& first = field("firstIp");
    first.clear();
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"", "", ""})) << "incomplete";

    first.setFocus();
    // With a null widget, QTest sends the keys to the focused widget, the firstIp field.
    QTest::keyClicks(nullptr, "10.0.0.20");
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"10.0.0.20", "10.0.0.21", "10.0.0.22"}));

    field("subnetMask").set({255, 0, 255, 0});
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"", "", ""})) << "a mask with a hole";
}

// A site that changes only its DNS: each camera keeps its address, and a
// camera whose own address does not fit the new settings is named.
TEST_F(BatchChangeTest, KeepingAddressesChangesOnlyTheOtherSettings) {
    open();
    changeEveryCamera();
    // Keeping addresses disables firstIp and copies each camera's current address into the New IP
    // column.
    QTest::keyClick(&control<QCheckBox>("keepAddresses"), Qt::Key_Space);
    EXPECT_FALSE(field("firstIp").isEnabled());
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"10.0.0.5", "192.168.1.20", "10.0.0.9"}));

    press("apply");
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(messages.texts().front().startsWith(QString::fromLatin1(messages::INVALID_GATEWAY) +
                                                    " (B-2: "))
        << messages.texts().front().toStdString();
    EXPECT_TRUE(link.changes().empty());

    table().setCurrentIndex(table().model()->index(1, Column::SERIAL));
    QTest::keyClick(&table(), Qt::Key_Space);
    press("apply");
    // Only A-1's request goes out; the run sends one camera at a time and waits for each answer.
    ASSERT_EQ(link.changes().size(), 1u);
    EXPECT_EQ(link.changes().front().settings,
              (NetworkSettings{FIRST.settings.ip, FIRST.settings.subnetMask, FIRST.settings.gateway,
                               NEW_DNS}));
}

TEST_F(BatchChangeTest, ApplyIsOffWhileNoCameraIsChecked) {
    open();
    // Space on each serial cell unchecks all three rows.
    for (int row = 0; row < 3; ++row) {
        table().setCurrentIndex(table().model()->index(row, Column::SERIAL));
        QTest::keyClick(&table(), Qt::Key_Space);
    }
    EXPECT_FALSE(control<QPushButton>("apply").isEnabled());
}

struct Refusal {
    const char* name;
    std::function<void(BatchChangeTest&)> edit;
    QString message;
};

class BatchChangeRefusalTest : public BatchChangeTest,
                               public ::testing::WithParamInterface<Refusal> {};

TEST_P(BatchChangeRefusalTest, ShowsTheMessageAndSendsNothing) {
    open();
    typeCredentials();
    // Each edit runs after the credentials are typed, so it alone decides the refusal.
    GetParam().edit(*this);

    press("apply");

    // Exactly one message, no change order, no rescan, and apply still enabled for another try.
    EXPECT_EQ(messages.texts(), std::vector<QString>{GetParam().message});
    EXPECT_TRUE(link.changes().empty());
    EXPECT_EQ(link.discoveryCount(), 1u) << "the first scan alone";
    EXPECT_TRUE(control<QPushButton>("apply").isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BatchChangeRefusalTest,
    ::testing::Values(Refusal{"NoPassword",
                              [](BatchChangeTest& test) {
                                  // The mask is cleared as well, yet only the credentials message
                                  // is expected, so credentials are checked before the addresses.
                                  test.control<QLineEdit>("adminPassword").clear();
                                  test.field("subnetMask").clear();
                              },
                              QString::fromLatin1(messages::CREDENTIALS_MISSING)},
                      Refusal{"IncompleteGateway",
                              [](BatchChangeTest& test) { test.field("gateway").clear(); },
                              QString::fromLatin1(messages::INVALID_GATEWAY)},
                      Refusal{"MaskWithAHole",
                              [](BatchChangeTest& test) {
                                  test.field("subnetMask").set({255, 0, 255, 0});
                              },
                              QString::fromLatin1(messages::INVALID_SUBNET_MASK)},
                      // 10.0.0.4/30 has the hosts .5 and .6 for three cameras.
                      Refusal{"TooFewAddresses",
                              [](BatchChangeTest& test) {
                                  test.field("subnetMask").set({255, 255, 255, 252});
                                  test.field("gateway").set({0, 0, 0, 0});
                              },
                              "Error : not enough addresses in the subnet for 3 cameras"}),
    [](const auto& info) { return std::string(info.param.name); });

/// The addresses the batch gives the camera of `job`.
NetworkSettings settingsOf(const FakeCameraLink& link, std::size_t job) {
    // at() throws when request `job` has not been sent yet.
    return link.changes().at(job).settings;
}

TEST_F(BatchChangeTest, AppliesOneCameraAtATimeThenARescanConfirms) {
    open();
    changeEveryCamera();
    // The Result column as each request goes out.
    std::vector<QStringList> resultsAtEachRequest;
    // The link calls this as each datagram is sent. It records the Result column at each change
    // request and skips discovery scans.
    link.whileSending = [&] {
        if (!link.sent().back().isDiscovery()) {
            resultsAtEachRequest.push_back(column(Column::RESULT));
        }
    };

    press("apply");
    ASSERT_EQ(link.changes().size(), 1u);
    EXPECT_FALSE(control<QPushButton>("apply").isEnabled());
    // A-1 answers from its old address.
    answer(linuxResult(OP_SET_DONE), FIRST.settings.ip);
    ASSERT_TRUE(waitForChanges(2));
    // An answer may come from the address the camera was asked to take.
    answer(vxworksResult(OP_SET_DONE), settingsOf(link, 1).ip);
    ASSERT_TRUE(waitForChanges(3));
    answer(linuxResult(OP_AUTH_FAIL), THIRD.settings.ip);
    ASSERT_TRUE(waitForConfirmingScan());
    // In the rescan A-1 appears at its new settings and is confirmed. C-3 appears unchanged and
    // stays refused. B-2 stays silent and so is not confirmed.
    announceAt(FIRST, settingsOf(link, 0));
    announce(THIRD); // refused: still at its old addresses
    // B-2 is not heard of again, and its change stays unconfirmed.
    ASSERT_TRUE(waitForSummary());

    EXPECT_EQ(
        resultsAtEachRequest,
        (std::vector<QStringList>{{"", "", ""}, {"changed", "", ""}, {"changed", "changed", ""}}));
    EXPECT_EQ(column(Column::RESULT), (QStringList{"confirmed", "changed, not confirmed",
                                                   "refused: wrong ID or password"}));
    EXPECT_EQ(summary(), "1 confirmed, 1 refused, 0 no answer, 1 not confirmed");
    const ChangeOrder second = link.changes()[1];
    EXPECT_EQ(second.camera, cameraOf(SECOND));
    EXPECT_EQ(second.settings,
              (NetworkSettings{{10, 0, 0, 6}, {255, 255, 255, 0}, {10, 0, 0, 1}, NEW_DNS}));
    EXPECT_EQ(second.arrivalAdapter, ADAPTER);
    EXPECT_EQ(second.adminPassword, "secret");
    EXPECT_TRUE(messages.texts().empty());
    // The listed addresses are stale now: no second batch before a rescan.
    EXPECT_FALSE(control<QPushButton>("apply").isEnabled());
    EXPECT_TRUE(dialog->isVisible());
}

// Anyone on the segment can send a refusal: only the camera whose request is
// out, from its own address and through its adapter, answers for it.
TEST_F(BatchChangeTest, AnAnswerCountsOnlyFromTheCamerasAddressThroughItsAdapter) {
    open();
    changeEveryCamera();
    press("apply");
    ASSERT_EQ(link.changes().size(), 1u);

    // Three answers that must not count: one from C-3's address, one from A-1's address through
    // another adapter, and a VxWorks-format reply from a Linux camera. Only the last, a proper
    // Linux success from A-1, is taken.
    answer(linuxResult(OP_AUTH_FAIL), THIRD.settings.ip);
    answer(linuxResult(OP_AUTH_FAIL), FIRST.settings.ip, ADAPTER + 1);
    answer(vxworksResult(OP_AUTH_FAIL), FIRST.settings.ip);
    answer(linuxResult(OP_SET_DONE), FIRST.settings.ip);
    // Answers are handled in arrival order: once the second request is out,
    // those before the last one were dealt with.
    ASSERT_TRUE(waitForChanges(2));

    // If any earlier refusal had counted, A-1's Result would not read "changed".
    EXPECT_EQ(column(Column::RESULT), (QStringList{"changed", "", ""}));
    EXPECT_EQ(link.changes()[1].camera, cameraOf(SECOND));
    EXPECT_TRUE(messages.texts().empty()) << "nobody's answers show no box during a batch";
}

// Cameras may lock an account after a few wrong passwords. The first camera
// keeps every address it has, so it is not sent anything.
TEST_F(BatchChangeTest, ARefusedPasswordIsNotSentToTheOtherCameras) {
    open();
    // Only credentials are typed. The form filled from A-1, so A-1's new settings equal its
    // current ones and the first request goes to B-2.
    typeCredentials();

    press("apply");
    ASSERT_EQ(link.changes().size(), 1u);
    EXPECT_EQ(link.changes()[0].camera, cameraOf(SECOND));
    EXPECT_EQ(cell(0, Column::RESULT), "unchanged");
    // B-2's refusal stops the run: C-3 is marked not sent instead of being tried with the same
    // password.
    answer(vxworksResult(OP_AUTH_FAIL), SECOND.settings.ip);
    ASSERT_TRUE(waitForSummary());

    EXPECT_EQ(column(Column::RESULT),
              (QStringList{"unchanged", "refused: wrong ID or password", "not sent"}));
    EXPECT_EQ(summary(), "0 confirmed, 1 refused, 0 no answer, 0 not confirmed, 1 not sent, "
                         "1 unchanged");
    EXPECT_EQ(link.changes().size(), 1u);
    EXPECT_EQ(link.discoveryCount(), 1u) << "nothing to confirm";
    // Nothing changed, so the user may correct the password and try again.
    EXPECT_TRUE(control<QPushButton>("apply").isEnabled());
}

// A camera that does not answer in time is passed over. Its answer, late,
// is nobody's, though a camera of its family now waits for one; the
// confirming scan tells whether it took its change.
TEST_F(BatchChangeTest, ALateAnswerCountsForNoOtherCameraAndTheRescanConfirmsItsOwn) {
    open();
    changeEveryCamera();

    press("apply");
    // No answer comes from A-1, so the run moves on when its wait runs out. The 20 s allowance is
    // meant to outlast that wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.changes().size() == 2; }, 20000))
        << "the answer's time runs out";
    EXPECT_EQ(cell(0, Column::RESULT), "no answer");
    answer(vxworksResult(OP_SET_DONE), SECOND.settings.ip);
    ASSERT_TRUE(waitForChanges(3));
    // A-1's late success arrives while C-3, also Linux, waits. It counts for nobody, and only
    // C-3's own refusal settles C-3.
    answer(linuxResult(OP_SET_DONE), FIRST.settings.ip);
    answer(linuxResult(OP_AUTH_FAIL), THIRD.settings.ip);
    ASSERT_TRUE(waitForConfirmingScan());
    EXPECT_EQ(column(Column::RESULT),
              (QStringList{"no answer", "changed", "refused: wrong ID or password"}))
        << "the late answer was not taken for C-3's";
    // The rescan hears A-1 and B-2 at their new settings, confirming both, including A-1 which
    // never answered in time.
    announceAt(FIRST, settingsOf(link, 0));
    announceAt(SECOND, settingsOf(link, 1));
    ASSERT_TRUE(waitForSummary());

    EXPECT_EQ(column(Column::RESULT),
              (QStringList{"confirmed", "confirmed", "refused: wrong ID or password"}));
    EXPECT_EQ(summary(), "2 confirmed, 1 refused, 0 no answer, 0 not confirmed");
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(BatchChangeTest, ARequestThatCannotLeaveIsNotSent) {
    open();
    changeEveryCamera();
    const int sends = link.sendAttempts();
    // The next three send attempts fail: one per camera's request.
    link.failingSends = {sends + 1, sends + 2, sends + 3};

    press("apply");

    // Exactly three attempts: nothing was changed, so no confirming scan is sent.
    EXPECT_EQ(link.sendAttempts(), sends + 3);
    EXPECT_EQ(column(Column::RESULT),
              (QStringList{"not sent: sendto error", "not sent: sendto error",
                           "not sent: sendto error"}));
    EXPECT_EQ(summary(), "0 confirmed, 0 refused, 0 no answer, 0 not confirmed, 3 not sent");
}

struct CloseRequest {
    const char* name;
    std::function<void(BatchChangeTest&)> close;
};

class BatchChangeCloseTest : public BatchChangeTest,
                             public ::testing::WithParamInterface<CloseRequest> {};

TEST_P(BatchChangeCloseTest, ClosingDuringARunEndsTheCurrentCameraAndSendsNoOther) {
    open();
    changeEveryCamera();
    // The spy is made before apply so that it sees the one finished signal.
    const QSignalSpy finished(dialog.get(), &QDialog::finished);
    press("apply");
    ASSERT_EQ(link.changes().size(), 1u);

    // Either way of closing, while A-1's answer is still awaited.
    GetParam().close(*this);
    EXPECT_TRUE(dialog->isVisible()) << "the current camera's answer is awaited";
    answer(linuxResult(OP_SET_DONE), FIRST.settings.ip);
    ASSERT_TRUE(waitForConfirmingScan());
    announceAt(FIRST, settingsOf(link, 0));

    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(link.changes().size(), 1u);
    EXPECT_EQ(column(Column::RESULT), (QStringList{"confirmed", "not sent", "not sent"}));
    EXPECT_EQ(summary(), "1 confirmed, 0 refused, 0 no answer, 0 not confirmed, 2 not sent");
    // Three scans: on open, the run's confirming scan, and the one made on closing.
    EXPECT_EQ(link.discoveryCount(), 3u) << "the list is stale: closing rescans";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BatchChangeCloseTest,
    ::testing::Values(CloseRequest{"CloseButton",
                                   [](BatchChangeTest& test) { test.press("close"); }},
                      CloseRequest{"Escape",
                                   [](BatchChangeTest& test) {
                                       QTest::keyClick(test.dialog.get(), Qt::Key_Escape);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

/// Batch Change opened from the main window's menu, as a user does.
class BatchChangeFromTheWindowTest : public CameraSetupTest {
protected:
    /// Gives the listed cameras addresses from 10.0.0.50 with the ID admin
    /// and the password secret, applies, and goes on with `applied`; returns
    /// once the dialog has closed.
    void applyFromTheMenu(std::function<void(BatchChangeDlg&)> applied) {
        // The menu choice and the dialog's answers are queued first, because openContextMenu runs
        // the menu and dialog in their own event loops and returns only after the dialog closes.
        CameraSetupWindow::MenuVisit menu;
        CameraSetupWindow::answerMenu(menu, QStringLiteral("&Batch Change..."));
        CameraSetupWindow::answerBatchChange({10, 0, 0, 50}, "admin", "secret", std::move(applied));
        const Watchdog watchdog(30s, "Batch Change opened from the menu");
        window().openContextMenu();
    }

    static QMessageBox* openBox() {
        // qobject_cast gives null when no modal widget is active or it is not a message box.
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }
};

TEST_F(BatchChangeFromTheWindowTest, ClosingTheWindowEndsARunAtOnce) {
    openDialog(50ms);
    announce(linuxCamera("LX-0002"));
    announce(vxworksCamera("vx-0001"));
    ASSERT_TRUE(waitForRows(2));

    // Runs once the batch has been applied and rejects the main dialog during the run.
    applyFromTheMenu([&](BatchChangeDlg&) { dialog->done(QDialog::Rejected); });
    QTest::qWait(100);

    EXPECT_FALSE(dialog->isVisible());
    // The batch dialog, a child of the main dialog, is gone, and only the first request was sent.
    EXPECT_EQ(dialog->findChild<BatchChangeDlg*>(), nullptr);
    EXPECT_EQ(link.changes().size(), 1u) << "no request after the window closed";
    EXPECT_FALSE(link.receiving());
}

// A message of received traffic may open over Batch Change while its batch
// stops; when the dialog then closes, the message stays for the user to
// read, and the messages after it still show.
TEST_F(BatchChangeFromTheWindowTest, AMessageOpenAsBatchChangeClosesStaysAndOthersFollowIt) {
    // For this case, message boxes are real QMessageBox windows that openBox() can find.
    const ScopedMessageHook realBoxes({});
    openDialog(50ms, NO_REPEAT_PAUSE);
    LinuxAnnouncement camera = linuxCamera("LX-0002");
    announce(camera);
    ASSERT_TRUE(waitForRows(1));

    applyFromTheMenu([&](BatchChangeDlg& batch) {
        // Closed while the camera's answer is awaited: the batch stops after it.
        QTest::mouseClick(batch.findChild<QPushButton*>("close"), Qt::LeftButton);
        // A receive error arrives while the answer is awaited and opens a message box over the
        // batch.
        link.receiveError(12, 0);
        runWhen([] { return openBox() != nullptr; },
                [&] {
                    receive(encodeLinuxResult(OP_SET_DONE, 1));
                    camera.settings.ip = {10, 0, 0, 50};
                    runWhen([&] { return link.discoveryCount() == 2; }, [&] { announce(camera); });
                });
    });
    ASSERT_EQ(dialog->findChild<BatchChangeDlg*>(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return openBox() != nullptr; }, 10000));
    EXPECT_EQ(openBox()->text(), "recvfrom error = 12,0");
    // The box belongs to the main dialog, not the destroyed batch dialog, so it is still open
    // after the batch closes.
    EXPECT_EQ(openBox()->parentWidget(), dialog.get());

    // This error arrives while the first box is open; its box shows only after the first is
    // dismissed.
    link.receiveError(-1, EMSGSIZE);
    QTest::keyClick(openBox(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return openBox() != nullptr; }, 10000))
        << "the next message shows once the first is closed";
    EXPECT_EQ(openBox()->text(), "recvfrom error = -1," + QString::number(EMSGSIZE));
    QTest::keyClick(openBox(), Qt::Key_Escape);
}

} // namespace
} // namespace netlark::testing
