/*
 * Opens the program's main window over a given link and starts its run only once the window is
 * active.
 */
#include "program_window.h"

#include <QTest>
#include <gtest/gtest.h>

namespace netlark::testing {

void openWindow(std::unique_ptr<CCameraSetupDlg>& window, CameraLink& link,
                Session::Options options) {
    window = std::make_unique<CCameraSetupDlg>(link, options);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->start();
}

} // namespace netlark::testing
