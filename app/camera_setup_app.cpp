#include "app/camera_setup_app.h"

#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "link/udp_camera_link.h"
#include "transport/host_adapter.h"
#include "transport/network_adapters.h"
#include "transport/program_receiver.h"
#include "transport/receiver.h"
#include "transport/request_sender.h"
#include "ui/app_icon.h"
#include "ui/camera_setup_dlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace netlark {

namespace {

constexpr std::string_view INSTANCE_NAME = "NETWORK_CAMERA_NETLARK_003";

} // namespace

int CCameraSetupApp::run(int argc, char** argv) {
    // Taken before anything else, so a second copy leaves without a window.
    const std::optional<SingleInstanceLock> instance = SingleInstanceLock::acquire(INSTANCE_NAME);
    if (!instance) {
        return 0;
    }

    QApplication application(argc, argv);
    // Every message box is captioned with the program's file name.
    QApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
    QApplication::setWindowIcon(applicationIcon());
    // The name of the menu entry, by which a desktop on Wayland shows the
    // window with the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(NETLARK_APP_ID));

    // SIGTERM and SIGINT close the windows as the user would, so the run
    // ends the way it does after Exit, also while a message is open.
    const TerminationSignals termination([] { QApplication::closeAllWindows(); });
    UdpRequestSender sender;
    Receiver receiver(PROGRAM_RECEIVER_OPTIONS);
    UdpCameraLink link(sender, receiver, readHostAdapterAddress, localNetworks);
    CCameraSetupDlg window(link);
    // The run starts once the window shows, so that a message of a step that
    // fails opens over it.
    QTimer::singleShot(0, &window, &CCameraSetupDlg::start);
    window.exec();
    return 0;
}

} // namespace netlark
