// Batch Change of a fleet of emulated cameras through the real window, as a
// user runs it from the list's menu: the time per camera beyond the camera's
// own answer delay (the emulator answers at once), and the longest pause of
// the window's event loop while the batch runs. Run inside tests/lab/netns-run.
//
//   netlark-bench-batch [--cameras N] [--repeat R]

#include "bench/option_value.h"
#include "link/udp_camera_link.h"
#include "tests/tools/camsim_process.h"
#include "transport/host_adapter.h"
#include "transport/network_adapters.h"
#include "transport/program_receiver.h"
#include "transport/request_sender.h"
#include "ui/batch_change_dlg.h"
#include "ui/camera_setup_dlg.h"
#include "ui/ip_address_field.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace netlark;

namespace {

struct Figures {
    double batchMs = 0; // Apply pressed to the summary shown
    double longestPauseMs = 0;
    QString summary;
};

/// Runs `action` from the event loop once `ready` holds.
void whenReady(std::function<bool()> ready, std::function<void()> action) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout,
                     [poll, ready = std::move(ready), action = std::move(action)] {
                         if (ready()) {
                             poll->stop();
                             poll->deleteLater();
                             action();
                         }
                     });
    poll->start(1);
}

/// Opens Batch Change from the window's menu, as a user would, and applies
/// new addresses to every camera; returns once the dialog has closed.
Figures runBatch(CCameraSetupDlg& window) {
    Figures figures;
    QElapsedTimer batchTime;
    // A timer that should fire every millisecond: the longest gap between
    // two of its firings is the longest the event loop was held.
    QElapsedTimer sinceTick;
    QTimer ticker;
    bool applying = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (applying) {
            figures.longestPauseMs = std::max(figures.longestPauseMs,
                                              static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        }
        sinceTick.restart();
    });
    ticker.start(1);

    whenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
              [] {
                  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  for (QAction* action : menu->actions()) {
                      if (action->text() == QStringLiteral("&Batch Change...")) {
                          QTest::mouseClick(menu, Qt::LeftButton, {},
                                            menu->actionGeometry(action).center());
                      }
                  }
              });
    whenReady([] { return qobject_cast<BatchChangeDlg*>(QApplication::activeModalWidget()); },
              [&] {
                  auto* dialog = qobject_cast<BatchChangeDlg*>(QApplication::activeModalWidget());
                  dialog->findChild<IpAddressField*>("firstIp")->set({10, 200, 0, 1});
                  dialog->findChild<IpAddressField*>("subnetMask")->set({255, 255, 0, 0});
                  dialog->findChild<IpAddressField*>("gateway")->set({10, 200, 255, 254});
                  dialog->findChild<QLineEdit*>("adminId")->setText("admin");
                  dialog->findChild<QLineEdit*>("adminPassword")->setText("admin");
                  auto* summary = dialog->findChild<QLabel*>("summary");
                  summary->clear();
                  batchTime.start();
                  sinceTick.restart();
                  applying = true;
                  QTest::mouseClick(dialog->findChild<QPushButton*>("apply"), Qt::LeftButton);
                  whenReady([summary] { return !summary->text().isEmpty(); },
                            [&, dialog, summary] {
                                applying = false;
                                figures.batchMs =
                                    static_cast<double>(batchTime.nsecsElapsed()) / 1e6;
                                figures.summary = summary->text();
                                dialog->reject();
                            });
              });
    const QPoint centre = window.rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, window.mapToGlobal(centre));
    QApplication::sendEvent(&window, &request); // returns once the dialog has closed
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const int cameras = bench::optionValue(argc, argv, "--cameras", 200);
    const int repeat = bench::optionValue(argc, argv, "--repeat", 3);

    std::printf("| Run | Cameras | Batch (Apply to summary) | Per camera | Longest event-loop "
                "pause | Summary |\n");
    std::printf("|---|---|---|---|---|---|\n");
    int failed = 0;
    for (int run = 1; run <= repeat; ++run) {
        CamsimProcess camsim({"--linux", std::to_string(cameras / 2), "--vxworks",
                              std::to_string(cameras - cameras / 2)});
        if (!camsim.waitForLineStarting(R"({"event":"ready")", std::chrono::seconds(20))) {
            std::fprintf(stderr, "netlark-bench-batch: the emulator did not start\n");
            return 1;
        }
        UdpRequestSender sender;
        Receiver receiver(PROGRAM_RECEIVER_OPTIONS);
        UdpCameraLink link(sender, receiver, readHostAdapterAddress, localNetworks);
        CCameraSetupDlg window(link, {.guardPeriod = std::chrono::milliseconds(100)});
        window.show();
        window.start();
        const QAbstractItemModel& rows = *window.findChild<QTreeView*>()->model();
        if (!QTest::qWaitFor([&] { return rows.rowCount() == cameras; }, 20000)) {
            std::fprintf(stderr, "netlark-bench-batch: %d of %d cameras listed\n", rows.rowCount(),
                         cameras);
            return 1;
        }
        const Figures figures = runBatch(window);
        const std::string summary = figures.summary.toStdString();
        std::printf("| %d | %d | %.0f ms | %.2f ms | %.1f ms | %s |\n", run, cameras,
                    figures.batchMs, figures.batchMs / cameras, figures.longestPauseMs,
                    summary.c_str());
        failed += summary.rfind(std::to_string(cameras) + " confirmed", 0) == 0 ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
