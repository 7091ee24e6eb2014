/*
 * Turns one camera into the texts handed to a web browser and to the clipboard, built from the
 * same cell texts the list shows.
 */
#include "cameras/camera_details.h"

#include "cameras/camera_text.h"
#include "cameras/listing_text.h"

namespace netlark {

std::string webPageUrl(const Camera& camera) {
    return "http://" + std::string(ipCellText(camera).view()) + "/";
}

std::string clipboardLine(const Camera& camera) {
    // The serial goes through terminalText, and each of the six cells follows after a tab, so the
    // line has seven fields.
    std::string line = terminalText(camera.serial.view());
    for (const int column :
         {COLUMN_MAC, COLUMN_IP, COLUMN_GATEWAY, COLUMN_SUBNET_MASK, COLUMN_DNS, COLUMN_FAMILY}) {
        line += '\t';
        line += cellText(camera, column).view();
    }
    return line;
}

} // namespace netlark
