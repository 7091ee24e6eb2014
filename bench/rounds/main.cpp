// Rounds of a live list over a large site, through the real window: the
// emulated cameras answer every round unchanged, then with new settings,
// then all but one fall silent (quiet, then offline) and come back. For each
// phase: the longest pause of the window's event loop, and how the list's
// model told the views (rows updated, never reset). Run inside
// tests/lab/netns-run.
//
//   netlark-bench-rounds [--cameras N]

#include "bench/option_value.h"
#include "cameras/camera_text.h"
#include "link/udp_camera_link.h"
#include "tests/tools/camsim_process.h"
#include "transport/host_adapter.h"
#include "transport/network_adapters.h"
#include "transport/program_receiver.h"
#include "transport/request_sender.h"
#include "ui/camera_setup_dlg.h"
#include "ui/window_settings.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace netlark;

namespace {

constexpr auto ROUND_INTERVAL = std::chrono::seconds(2);
/// A phase that takes longer than this has failed.
constexpr int PHASE_LIMIT_MS = 120000;

/// What the list's model told the views, and the longest the event loop was
/// held, while a phase ran.
class PhaseWatch {
public:
    explicit PhaseWatch(QAbstractItemModel& cameras) {
        // One dataChanged may tell a range of rows.
        QObject::connect(&cameras, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                             m_updated += bottomRight.row() - topLeft.row() + 1;
                             ++m_updateSignals;
                         });
        QObject::connect(&cameras, &QAbstractItemModel::rowsMoved, [this] { ++m_moved; });
        QObject::connect(&cameras, &QAbstractItemModel::modelReset, [this] { ++m_resets; });
        // A timer that should fire every millisecond: the longest gap between
        // two of its firings is the longest the event loop was held.
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            m_longestMs =
                std::max(m_longestMs, static_cast<double>(m_sinceTick.nsecsElapsed()) / 1e6);
            m_sinceTick.restart();
        });
        m_ticker.setTimerType(Qt::PreciseTimer);
    }

    void start() {
        m_updated = m_updateSignals = m_moved = m_resets = 0;
        m_longestMs = 0;
        m_phase.start();
        m_sinceTick.start();
        m_ticker.start(1);
    }
    void print(const char* phase) {
        m_ticker.stop();
        std::printf("| %s | %.1f s | %d (%d) | %d | %d | %.1f ms |\n", phase,
                    static_cast<double>(m_phase.elapsed()) / 1000, m_updated, m_updateSignals,
                    m_moved, m_resets, m_longestMs);
        std::fflush(stdout);
    }

private:
    QTimer m_ticker;
    QElapsedTimer m_phase;
    QElapsedTimer m_sinceTick;
    int m_updated = 0;
    int m_updateSignals = 0;
    int m_moved = 0;
    int m_resets = 0;
    double m_longestMs = 0;
};

std::string macOf(int camera) {
    // The emulator's MACs: 02:4E:4C plus the camera's number in three bytes.
    char text[18];
    std::snprintf(text, sizeof text, "02:4E:4C:%02X:%02X:%02X", (camera >> 16) & 0xFF,
                  (camera >> 8) & 0xFF, camera & 0xFF);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The window's remembered settings go to a folder of the run's own.
    const QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QApplication application(argc, argv);
    const int cameras = bench::optionValue(argc, argv, "--cameras", 10000);

    CamsimProcess camsim({"--linux", std::to_string(cameras / 2), "--vxworks",
                          std::to_string(cameras - cameras / 2)});
    if (!camsim.waitForLineStarting(R"({"event":"ready")", std::chrono::seconds(20))) {
        std::fprintf(stderr, "netlark-bench-rounds: the emulator did not start\n");
        return 1;
    }
    // The emulator logs every request and control line: read them, or its
    // output pipe fills and it stops answering.
    QTimer drainLog;
    QObject::connect(&drainLog, &QTimer::timeout,
                     [&] { camsim.linesUntilQuiet(std::chrono::milliseconds(0)); });
    drainLog.start(20);
    // Each line waits for the emulator's answer to it, so that neither
    // side's pipe fills.
    const auto control = [&](const std::string& command) {
        for (int camera = 1; camera <= cameras; ++camera) {
            if (!camsim.control(command + ' ' + macOf(camera) +
                                (command == "set" ? " dns=10.9.9.9" : ""))) {
                std::fprintf(stderr, "netlark-bench-rounds: the emulator took no control line\n");
                std::exit(1);
            }
        }
    };

    WindowSettings().setKeepScanning(true);
    UdpRequestSender sender;
    Receiver receiver(PROGRAM_RECEIVER_OPTIONS);
    UdpCameraLink link(sender, receiver, readHostAdapterAddress, localNetworks);
    CCameraSetupDlg window(
        link, {.guardPeriod = std::chrono::milliseconds(100), .roundInterval = ROUND_INTERVAL});
    window.show();
    window.start();
    const auto& list = *window.findChild<QTreeView*>();
    QAbstractItemModel& rows = *qobject_cast<QAbstractProxyModel*>(list.model())->sourceModel();
    const auto& status = *window.findChild<QLabel*>("status");
    const auto waitFor = [&](const char* what, const std::function<bool()>& done) {
        if (!QTest::qWaitFor(done, PHASE_LIMIT_MS)) {
            std::fprintf(stderr, "netlark-bench-rounds: %s did not happen; the status: %s\n", what,
                         status.text().toStdString().c_str());
            std::exit(1);
        }
    };
    waitFor("listing every camera", [&] { return rows.rowCount() == cameras; });

    PhaseWatch watch(rows);
    std::printf(
        "| Phase (%d cameras, a round every 2 s) | Time | Rows updated (dataChanged signals) | "
        "Rows moved | "
        "Model resets | Longest event-loop pause |\n",
        cameras);
    std::printf("|---|---|---|---|---|---|\n");
    std::fflush(stdout);

    // The emulator is told first: its control lines hold the event loop here,
    // and the window hears of them at the next round.
    watch.start();
    QTest::qWait(6000);
    watch.print("three rounds, every camera answers unchanged");

    control("set");
    watch.start();
    waitFor("the new DNS server in every row", [&] {
        return rows.index(cameras - 1, COLUMN_DNS).data().toString() == "10.9.9.9" &&
               rows.index(0, COLUMN_DNS).data().toString() == "10.9.9.9";
    });
    watch.print("every camera announces a new DNS server");

    control("silence");
    camsim.control("wake " + macOf(1)); // its adapter still hears a camera
    watch.start();
    const std::string offline = std::to_string(cameras - 1) + " offline";
    waitFor("every silent camera offline",
            [&] { return status.text().contains(QString::fromStdString(offline)); });
    watch.print("all but one fall silent: quiet, then offline");

    control("wake");
    watch.start();
    waitFor("every camera back", [&] { return !status.text().contains("offline"); });
    watch.print("every camera comes back");
    return 0;
}
