/*
 * Builds a Camera from either family's decoded announcement, copying each value unchanged so that
 * a later change request can send it back as it came.
 */
#include "cameras/camera.h"

namespace netlark {

Camera cameraOf(const LinuxAnnouncement& announcement) {
    return {.family = CameraFamily::Linux,
            .serial = FieldText<SERIAL_WIDTH>::from(announcement.serial.view()),
            .mac = announcement.mac,
            .settings = announcement.settings,
            .webPort = announcement.webPort,
            .carriedAddress = announcement.carriedAddress,
            .carriedPort = announcement.carriedPort};
}

// VxWorks announces neither a web port nor a carried port, so the camera takes USUAL_WEB_PORT and
// a carried port of 0.
Camera cameraOf(const VxWorksAnnouncement& announcement) {
    return {.family = CameraFamily::VxWorks,
            .serial = FieldText<SERIAL_WIDTH>::from(announcement.serial.view()),
            .mac = announcement.mac,
            .settings = announcement.settings,
            .webPort = USUAL_WEB_PORT,
            .carriedAddress = announcement.carriedAddress,
            .carriedPort = 0};
}

} // namespace netlark
