/*
 * Writes the undo file to a randomly suffixed name beside the target, then gives it the target's
 * name without replacing anything. The file holds a CSV header and one row per job whose planned
 * result is Pending, with that camera's current MAC, IP, gateway, mask and DNS.
 */
#include "cli/undo_file.h"

#include "cameras/camera_text.h"
#include "cli/file_naming.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace netlark {

namespace {

namespace fs = std::filesystem;

std::string undoText(std::span<const BatchJob> jobs) {
    std::string text = "mac,ip,gateway,mask,dns\r\n";
    for (const BatchJob& job : jobs) {
        // Only jobs still Pending get a row, so cameras that would be left as they are add
        // nothing.
        if (plannedResult(job) != BatchResult::Pending) {
            continue;
        }
        const NetworkSettings& now = job.order->camera.settings;
        for (const CellText& cell : {macText(job.mac), dottedText(now.ip), dottedText(now.gateway),
                                     dottedText(now.subnetMask)}) {
            text.append(cell.view()).append(",");
        }
        text.append(dottedText(now.dns).view()).append("\r\n");
    }
    return text;
}

/// A name beside `path` that no other run picks.
fs::path partialName(const fs::path& path) {
    // A random_device number is appended, as in "undo.csv.partial-123456".
    return fs::path(path).concat(".partial-" + std::to_string(std::random_device{}()));
}

} // namespace

std::optional<std::string> writeUndoFile(const std::string& path, std::span<const BatchJob> jobs) {
    std::error_code error;
    // This early check gives its message before anything is written. nameWithoutReplacing still
    // catches a file made in between.
    if (fs::exists(path, error)) {
        return path + " exists: it is not overwritten";
    }
    const fs::path partial = partialName(path);
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        const std::string text = undoText(jobs);
        if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) ||
            !file.flush()) {
            // The partial file is removed on failure, so no half-written file stays behind.
            fs::remove(partial, error);
            return path + " cannot be written";
        }
    }
    if (const std::error_code naming = nameWithoutReplacing(partial, path)) {
        fs::remove(partial, error);
        // The same "exists" message as the early check is given when the name was taken meanwhile.
        return path + (naming == std::errc::file_exists
                           ? " exists: it is not overwritten"
                           : " cannot be written: " + naming.message());
    }
    return std::nullopt;
}

} // namespace netlark
