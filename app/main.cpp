#include "app/camera_setup_app.h"
#include "cli/command_line.h"
#include "cli/command_options.h"

int main(int argc, char** argv) {
    // A command runs without the window, and so without a display.
    if (netlark::isCommandLine(argc, argv)) {
        return netlark::runCommandLine(argc, argv);
    }
    return netlark::CCameraSetupApp().run(argc, argv);
}
