#include "cameras/camera_details.h"

#include "cameras/listing_text.h"

namespace netlark {

std::string webPageUrl(const CameraRow& camera) {
    return "http://" + std::string(camera.text(COLUMN_IP)) + "/";
}

std::string clipboardLine(const CameraRow& camera) {
    std::string line = terminalText(camera.text(COLUMN_SERIAL));
    for (const int column :
         {COLUMN_MAC, COLUMN_IP, COLUMN_GATEWAY, COLUMN_SUBNET_MASK, COLUMN_DNS, COLUMN_FAMILY}) {
        line += '\t';
        line += camera.text(column);
    }
    return line;
}

} // namespace netlark
