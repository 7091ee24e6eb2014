#pragma once

class QWidget;

namespace netlark {

class CameraTable;

/// Export List: asks where to save, then writes the whole list there as the
/// command line's `scan --format csv` prints it. The file appears whole or
/// not at all: a file it replaces stays as it was until the new one is
/// complete. A failure is shown in a box with the system's reason.
void exportList(QWidget* parent, const CameraTable& table);

} // namespace netlark
