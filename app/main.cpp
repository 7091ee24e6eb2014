#include "app/camera_setup_app.h"
#include "app/version_option.h"

int main(int argc, char** argv) {
    if (netlark::asksForVersion(argc, argv)) {
        return netlark::printVersion();
    }
    return netlark::CCameraSetupApp().run(argc, argv);
}
