#pragma once

#include "cameras/camera_problems.h"
#include "cameras/camera_table.h"
#include "cameras/list_status.h"
#include "protocol/addresses.h"

#include <optional>
#include <string>
#include <vector>

namespace netlark {

/// The listed cameras as the window sees them: the table, the camera the
/// user selected (followed as rows are inserted above it), the filter that
/// narrows the list, and the networks of this computer that the cameras are
/// judged by.
class CameraList {
public:
    explicit CameraList(int rowLimit = CameraTable::ROW_LIMIT);

    /// Lists a camera; the row it took, nullopt when it was not listed.
    std::optional<int> list(const Camera& camera, AdapterIndex arrivalAdapter);
    /// Gives the camera at `row` new values; the row it has now (see
    /// CameraTable::replace()). The selection follows the cameras.
    int replace(int row, const Camera& camera);
    /// Empties the list and forgets the selection.
    void clear();

    /// The user selected this row, or none. False when that was the
    /// selection already.
    bool select(std::optional<int> row);
    std::optional<int> selected() const { return m_selected; }
    const Camera* selectedCamera() const;

    /// Shows only the cameras whose serial, MAC or IP contains `latin1`,
    /// ignoring case; empty shows all.
    void setFilter(std::string latin1);
    bool shown(int row) const;

    void setLocalNetworks(std::vector<SubnetAddress> networks);
    const std::vector<SubnetAddress>& localNetworks() const { return m_localNetworks; }

    /// What the list points out about the camera at `row`, which must exist.
    CameraProblems problems(int row) const;
    /// The same as a sentence (see problemText()); empty when nothing.
    std::string problem(int row) const;

    /// The status line (see statusLine()) with the selected camera's problem.
    std::string status(ListStatus list) const;

    const CameraTable& table() const { return m_table; }

private:
    CameraTable m_table;
    std::optional<int> m_selected;
    std::string m_filter;
    int m_shownCount = 0;
    std::vector<SubnetAddress> m_localNetworks;
};

} // namespace netlark
