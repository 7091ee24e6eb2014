#include "camera_setup_fixture.h"
#include "cameras/messages.h"
#include "protocol/opcodes.h"
#include "session/batch_link.h"
#include "ui/batch_change_dlg.h"
#include "ui/ip_address_field.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

// Failures show the texts rather than their bytes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

constexpr unsigned ADAPTER = 3;
constexpr std::uint32_t KEY = 0x2468ACE0;
constexpr Ipv4Address COMPUTER{10, 0, 0, 7};

/// Records the requests instead of sending them.
class FakeBatchLink final : public BatchLink {
public:
    bool sendChange(const BatchJob& job) override {
        changes.push_back(job);
        if (beforeChange) {
            beforeChange();
        }
        return changesLeave;
    }
    bool sendDiscovery() override {
        ++discoveries;
        return true;
    }

    std::vector<BatchJob> changes;
    int discoveries = 0;
    bool changesLeave = true;
    /// Runs as each change request goes out.
    std::function<void()> beforeChange;
};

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

DatagramAction linuxResult(int opcode) {
    return actionForDatagram(encodeLinuxResult(static_cast<std::uint16_t>(opcode), KEY));
}

DatagramAction vxworksResult(int opcode) {
    return actionForDatagram(encodeVxWorksResult(opcode));
}

/// The camera announcing the addresses it was given.
DatagramAction announcing(LinuxAnnouncement camera, const NetworkSettings& settings) {
    camera.settings = settings;
    return actionForDatagram(encodeLinuxAnnouncement(camera, KEY));
}

class BatchChangeTest : public ::testing::Test {
public: // the cases of a table drive the dialog too
    void open(std::optional<int> selected = std::nullopt, BatchRun::Timing timing = {}) {
        CameraTable table;
        table.insert(rowFromAnnouncement(THIRD), ADAPTER);
        table.insert(rowFromAnnouncement(FIRST), ADAPTER);
        table.insert(rowFromAnnouncement(SECOND), ADAPTER);
        const std::vector<SubnetAddress> adapters{{COMPUTER, {255, 255, 255, 0}}};
        const std::vector<int> shown{0, 1, 2};
        dialog = std::make_unique<BatchChangeDlg>(batchSetup(table, shown, selected, adapters),
                                                  link, timing);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <typename Widget> Widget& control(const char* name) const {
        auto* widget = dialog->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    QTableView& table() const { return control<QTableView>("cameraTable"); }
    IpAddressField& field(const char* name) const { return control<IpAddressField>(name); }
    QString summary() const { return control<QLabel>("summary").text(); }

    QString cell(int row, int column) const {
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
    void press(const char* button) const {
        QTest::mouseClick(&control<QPushButton>(button), Qt::LeftButton);
    }

    bool waitForChanges(std::size_t count) {
        return QTest::qWaitFor([&] { return link.changes.size() >= count; }, 10000);
    }
    bool waitForRescan() {
        return QTest::qWaitFor([&] { return link.discoveries == 1; }, 10000);
    }
    bool waitForSummary() {
        return QTest::qWaitFor([&] { return !summary().isEmpty(); }, 10000);
    }

    FakeBatchLink link;
    MessageRecorder messages;
    std::unique_ptr<BatchChangeDlg> dialog;
};

using Column = BatchCameraModel::Column;

TEST_F(BatchChangeTest, OpensInTheFirstAddressAndTabVisitsTheFormThenTheTableAndButtons) {
    open();

    QStringList visited{focusedControl()};
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }

    EXPECT_EQ(visited, (QStringList{"firstIp", "subnetMask", "gateway", "dns", "adminId",
                                    "adminPassword", "cameraTable", "apply", "close", "firstIp"}));
    EXPECT_EQ(dialog->windowTitle(), "Batch Change");
    EXPECT_TRUE(control<QPushButton>("apply").isDefault());
}

TEST_F(BatchChangeTest, ScreenReadersNameTheFieldsAndReadTheTable) {
    open();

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
    QAccessibleInterface* serial = cells->cellAt(2, Column::SERIAL);
    EXPECT_EQ(serial->text(QAccessible::Name), "C-3");
    EXPECT_TRUE(serial->state().checkable);
    EXPECT_TRUE(serial->state().checked);
    EXPECT_EQ(cells->cellAt(2, Column::CURRENT_IP)->text(QAccessible::Name), "10.0.0.9");
}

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
        return value.filled == 4 ? QString::fromLatin1(dottedCell(value.octets).view()) : "";
    };
    EXPECT_EQ(shown("firstIp"), GetParam().ip);
    const bool vxworks = GetParam().ip == "192.168.1.20";
    EXPECT_EQ(shown("subnetMask"), vxworks ? "255.255.0.0" : "255.255.255.0");
    EXPECT_EQ(shown("gateway"), vxworks ? "192.168.1.1" : "10.0.0.1");
    EXPECT_EQ(shown("dns"), vxworks ? "1.1.1.1" : "8.8.4.4");
    EXPECT_TRUE(control<QLineEdit>("adminId").text().isEmpty());
}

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
    QTest::keyClick(&table(), Qt::Key_Space);

    EXPECT_EQ(table().model()->index(1, Column::SERIAL).data(Qt::CheckStateRole), Qt::Unchecked);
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
    QTest::keyClicks(nullptr, "10.0.0.20");
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"10.0.0.20", "10.0.0.21", "10.0.0.22"}));

    field("subnetMask").set({255, 0, 255, 0});
    EXPECT_EQ(column(Column::NEW_IP), (QStringList{"", "", ""})) << "a mask with a hole";
}

TEST_F(BatchChangeTest, ApplyIsOffWhileNoCameraIsChecked) {
    open();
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
    GetParam().edit(*this);

    press("apply");

    EXPECT_EQ(messages.texts(), std::vector<QString>{GetParam().message});
    EXPECT_TRUE(link.changes.empty());
    EXPECT_EQ(link.discoveries, 0);
    EXPECT_TRUE(control<QPushButton>("apply").isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BatchChangeRefusalTest,
    ::testing::Values(Refusal{"NoPassword",
                              [](BatchChangeTest& test) {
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

TEST_F(BatchChangeTest, AppliesOneCameraAtATimeThenARescanConfirms) {
    open(std::nullopt, {.confirmWindow = 300ms});
    typeCredentials();
    // The Result column as each request goes out.
    std::vector<QStringList> resultsAtEachRequest;
    link.beforeChange = [&] { resultsAtEachRequest.push_back(column(Column::RESULT)); };

    press("apply");
    ASSERT_EQ(link.changes.size(), 1u);
    EXPECT_FALSE(control<QPushButton>("apply").isEnabled());
    dialog->received(linuxResult(OP_SET_DONE), ADAPTER);
    ASSERT_TRUE(waitForChanges(2));
    dialog->received(vxworksResult(OP_AUTH_FAIL), ADAPTER);
    ASSERT_TRUE(waitForChanges(3));
    dialog->received(linuxResult(OP_SET_DONE), ADAPTER);
    ASSERT_TRUE(waitForRescan());
    dialog->received(announcing(FIRST, link.changes[0].settings), ADAPTER);
    dialog->received(announcing(THIRD, {}), ADAPTER); // still its old addresses, say
    ASSERT_TRUE(waitForSummary());

    EXPECT_EQ(resultsAtEachRequest,
              (std::vector<QStringList>{{"", "", ""},
                                        {"changed", "", ""},
                                        {"changed", "refused: wrong ID or password", ""}}));
    EXPECT_EQ(column(Column::RESULT), (QStringList{"confirmed", "refused: wrong ID or password",
                                                   "changed, not confirmed"}));
    EXPECT_EQ(summary(), "1 confirmed, 1 refused, 0 no answer, 1 not confirmed");
    EXPECT_EQ(link.changes[1].camera, rowFromAnnouncement(SECOND));
    EXPECT_EQ(link.changes[1].settings,
              (NetworkSettings{{10, 0, 0, 6}, {255, 255, 255, 0}, {10, 0, 0, 1}, {8, 8, 4, 4}}));
    EXPECT_EQ(link.changes[1].arrivalInterface, ADAPTER);
    EXPECT_EQ(link.changes[1].adminPassword, "secret");
    EXPECT_TRUE(messages.texts().empty());
    // The listed addresses are stale now: no second batch before a rescan.
    EXPECT_FALSE(control<QPushButton>("apply").isEnabled());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BatchChangeTest, ACameraThatDoesNotAnswerInTimeIsPassedOver) {
    open(std::nullopt, {.answerTimeout = 200ms});
    typeCredentials();

    press("apply");
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(cell(0, Column::RESULT), "no answer");
    dialog->received(vxworksResult(OP_AUTH_FAIL), ADAPTER);
    ASSERT_TRUE(waitForChanges(3));
    ASSERT_TRUE(waitForSummary());

    EXPECT_EQ(column(Column::RESULT),
              (QStringList{"no answer", "refused: wrong ID or password", "no answer"}));
    EXPECT_EQ(summary(), "0 confirmed, 1 refused, 2 no answer, 0 not confirmed");
    EXPECT_EQ(link.discoveries, 0) << "nothing to confirm";
    // Nothing changed, so the user may correct the password and try again.
    EXPECT_TRUE(control<QPushButton>("apply").isEnabled());
}

TEST_F(BatchChangeTest, ARequestThatCannotLeaveIsNotSent) {
    open();
    typeCredentials();
    link.changesLeave = false;

    press("apply");

    EXPECT_EQ(link.changes.size(), 3u);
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
    typeCredentials();
    const QSignalSpy finished(dialog.get(), &QDialog::finished);
    press("apply");
    ASSERT_EQ(link.changes.size(), 1u);

    GetParam().close(*this);
    EXPECT_TRUE(dialog->isVisible()) << "the current camera's answer is awaited";
    dialog->received(linuxResult(OP_SET_DONE), ADAPTER);
    ASSERT_TRUE(waitForRescan());
    dialog->received(announcing(FIRST, link.changes[0].settings), ADAPTER);

    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(link.changes.size(), 1u);
    EXPECT_EQ(column(Column::RESULT), (QStringList{"confirmed", "not sent", "not sent"}));
    EXPECT_EQ(summary(), "1 confirmed, 0 refused, 0 no answer, 0 not confirmed, 2 not sent");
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

TEST_F(BatchChangeTest, TheProgramClosingItEndsARunAtOnce) {
    // No pause after an answer: a batch still running would send the next
    // request as the answer arrives.
    open(std::nullopt, {.answerSettle = 0ms});
    typeCredentials();
    press("apply");
    ASSERT_EQ(link.changes.size(), 1u);

    dialog->done(QDialog::Rejected);
    dialog->received(linuxResult(OP_SET_DONE), ADAPTER);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(link.changes.size(), 1u);
}

} // namespace
} // namespace netlark::testing
