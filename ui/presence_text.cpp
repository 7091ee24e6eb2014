#include "ui/presence_text.h"

#include <QDateTime>

namespace netlark {

namespace {

/// The wall clock's time of day at `when`, a time of the steady clock the
/// rounds count in.
QString timeOfDay(std::chrono::steady_clock::time_point when) {
    const auto ago = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - when);
    return QDateTime::currentDateTime()
        .addMSecs(-static_cast<qint64>(ago.count()))
        .toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString notHeardSince(const CameraPresence& presence) {
    return QStringLiteral("not heard since %1").arg(timeOfDay(presence.lastHeard));
}

QString offlineSince(const CameraPresence& presence) {
    return QStringLiteral("offline since %1").arg(timeOfDay(presence.since));
}

} // namespace netlark
