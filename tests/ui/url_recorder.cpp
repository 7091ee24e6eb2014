/*
 * Registers this object as Qt's handler for http URLs on construction and records each URL passed
 * to its open slot. It unregisters the handler on destruction.
 */
#include "url_recorder.h"

#include <QDesktopServices>

namespace netlark::testing {

namespace {
const QString HTTP = QStringLiteral("http");
} // namespace

UrlRecorder::UrlRecorder() {
    QDesktopServices::setUrlHandler(HTTP, this, "open");
}

UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler(HTTP);
}

void UrlRecorder::open(const QUrl& url) {
    m_opened << url.toString();
}

} // namespace netlark::testing
