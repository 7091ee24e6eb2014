#include "ui/list_export.h"

#include "cameras/camera_listing.h"
#include "ui/message_box.h"
#include "ui/save_file_name.h"

#include <QDir>
#include <QSaveFile>

namespace netlark {

namespace {

/// Writes `bytes` to a file that takes the place of `path` only once it is
/// all written; the system's reason when it could not.
QString saveWhole(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size ||
        !file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace

void exportList(QWidget* parent, const CameraTable& table) {
    const QString path = askSaveFileName(parent, QStringLiteral("Export List"),
                                         QDir::home().filePath(QStringLiteral("cameras.csv")),
                                         QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty()) {
        return;
    }
    if (const QString reason = saveWhole(path, listingCsv(table)); !reason.isEmpty()) {
        showMessage(parent, QStringLiteral("The list could not be saved as %1: %2")
                                .arg(QDir::toNativeSeparators(path), reason));
    }
}

} // namespace netlark
