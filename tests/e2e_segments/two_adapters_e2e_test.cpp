// Netlark on a laptop that reaches one camera network through two adapters
// (Wi-Fi and Ethernet in the same office). Every request leaves through both,
// the cameras answer every copy, and each answer arrives through both: the
// real window, request sender and receiver run under
// tests/lab/one-segment-two-adapters, with an emulator of four cameras in the
// segment.

#include "camera_setup_window.h"
#include "cameras/camera_text.h"
#include "cameras/messages.h"
#include "camsim_process.h"
#include "lab_segment.h"
#include "message_recorder.h"
#include "program_window.h"
#include "ui/camera_setup_dlg.h"
#include "ui/ip_address_field.h"

#include <QAbstractItemModel>
#include <QTest>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netlark::testing {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Serials = std::vector<std::string>;

constexpr int ARRIVES_MS = 10000;
constexpr int QUIET_MS = 500;

const Serials EVERY_CAMERA{"LX-1", "LX-2", "VX-1", "VX-2"};

std::vector<std::string> cameras() {
    const std::string network = ",mask=255.255.255.0,gateway=10.3.0.1,dns=10.3.0.1";
    return {"--camera", "family=linux,serial=LX-1,mac=00:1A:03:00:00:01,ip=10.3.0.21" + network,
            "--camera", "family=linux,serial=LX-2,mac=00:1A:03:00:00:02,ip=10.3.0.22" + network,
            "--camera", "family=vxworks,serial=VX-1,mac=00:1A:03:00:00:03,ip=10.3.0.31" + network,
            "--camera", "family=vxworks,serial=VX-2,mac=00:1A:03:00:00:04,ip=10.3.0.32" + network};
}

std::vector<std::string> logLines(CamsimProcess& camsim) {
    std::vector<std::string> lines;
    while (const auto line = camsim.nextLine(std::chrono::milliseconds(QUIET_MS))) {
        lines.push_back(*line);
    }
    return lines;
}

class TwoAdaptersE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_camsim = m_segment.startCamsim(cameras());
        ASSERT_NO_FATAL_FAILURE(
            openWindow(m_dialog, m_program.link, {.guardPeriod = std::chrono::milliseconds(200)}));
    }

    CameraSetupWindow window() const { return CameraSetupWindow(*m_dialog); }

    Serials listedSerials() const {
        Serials serials;
        const QAbstractItemModel& rows = window().model();
        for (int row = 0; row < rows.rowCount(); ++row) {
            serials.push_back(rows.index(row, COLUMN_SERIAL).data().toString().toStdString());
        }
        return serials;
    }

    /// Waits for every camera, then a while longer for any copy listed again.
    Serials listedOnceSettled() const {
        if (QTest::qWaitFor([&] { return listedSerials().size() >= EVERY_CAMERA.size(); },
                            ARRIVES_MS)) {
            QTest::qWait(QUIET_MS);
        }
        return listedSerials();
    }

    const LabSegment m_segment = LabSegment::sharedFromEnvironment();
    MessageRecorder m_messages;
    std::unique_ptr<CamsimProcess> m_camsim;
    ProgramLink m_program;
    std::unique_ptr<CCameraSetupDlg> m_dialog;
};

// Each camera answered two requests, and each answer came in twice: sixteen
// announcements of four cameras make four rows.
TEST_F(TwoAdaptersE2eTest, EachCameraIsListedOnce) {
    EXPECT_EQ(listedOnceSettled(), EVERY_CAMERA);
}

// The change leaves through one adapter, so the camera gets it once; its
// answer, heard through both, is one message and one rescan.
TEST_F(TwoAdaptersE2eTest, AChangeReachesItsCameraOnceAndIsAnsweredOnce) {
    ASSERT_EQ(listedOnceSettled(), EVERY_CAMERA);
    logLines(*m_camsim);

    const CameraSetupWindow form = window();
    form.clickRow(0);
    form.typeCredentials("admin", "admin");
    form.addressField("ipAddress").set({10, 3, 0, 41});
    form.press("change");

    ASSERT_TRUE(m_messages.waitForCount(1));
    const std::vector<std::string> lines = logLines(*m_camsim);
    std::vector<std::string> changes;
    std::ranges::copy_if(lines, std::back_inserter(changes), [](const std::string& line) {
        return line.find(R"("op":"set_network")") != std::string::npos;
    });
    EXPECT_THAT(changes,
                ElementsAre(AllOf(HasSubstr(R"("result":"done","camera":"LX-1")"),
                                  AnyOf(HasSubstr(R"("sender_mac":"02:00:0A:03:00:01")"),
                                        HasSubstr(R"("sender_mac":"02:00:0A:03:00:11")")))));
    const auto discoveries = std::ranges::count_if(lines, [](const std::string& line) {
        return line.find(R"("family":"linux","op":"discover")") != std::string::npos;
    });
    EXPECT_EQ(discoveries, 2) << "one rescan, out of both adapters";
    QTest::qWait(QUIET_MS);
    EXPECT_THAT(m_messages.texts(), ElementsAre(QString(messages::CHANGE_SUCCEEDED.data())));
}

} // namespace
} // namespace netlark::testing
