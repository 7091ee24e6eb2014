/*
 * Wraps a CameraTable with what the window keeps around it: the selected row, kept on the same
 * camera as rows are inserted or moved, a running count of rows matching the filter, and the local
 * networks that the problem checks use. status() joins them into one status line.
 */
#include "session/camera_list.h"

#include "cameras/list_status.h"
#include "cameras/row_order.h"

namespace netlark {

CameraList::CameraList(int rowLimit) : m_table(rowLimit) {}

std::optional<int> CameraList::list(const Camera& camera, AdapterIndex arrivalAdapter) {
    const std::optional<int> row = m_table.insert(camera, arrivalAdapter);
    if (!row) {
        return std::nullopt;
    }
    // A row inserted above the selected camera moves it down: follow it.
    if (m_selected && *row <= *m_selected) {
        // An insert at the selected row itself also pushes it down: with row 3 selected, an insert
        // at 3 makes the selection 4.
        ++*m_selected;
    }
    if (matchesFilter(camera, m_filter)) {
        ++m_shownCount;
    }
    return row;
}

int CameraList::replace(int row, const Camera& camera) {
    const bool wasShown = shown(row);
    const int moved = m_table.replace(row, camera);
    // Adjusts the count by the change in match instead of recounting every row.
    m_shownCount += (matchesFilter(camera, m_filter) ? 1 : 0) - (wasShown ? 1 : 0);
    if (m_selected) {
        int& selected = *m_selected;
        if (selected == row) {
            selected = moved;
        } else if (row < selected && selected <= moved) {
            --selected;
        } else if (moved <= selected && selected < row) {
            ++selected;
        }
    }
    return moved;
}

void CameraList::clear() {
    m_table.clear();
    m_selected.reset();
    m_shownCount = 0;
}

bool CameraList::select(std::optional<int> row) {
    // An out-of-range row clears the selection instead of pointing past the table.
    if (row && (*row < 0 || *row >= m_table.size())) {
        row.reset();
    }
    if (row == m_selected) {
        return false;
    }
    m_selected = row;
    return true;
}

const Camera* CameraList::selectedCamera() const {
    return m_selected ? &m_table.camera(*m_selected) : nullptr;
}

void CameraList::setFilter(std::string latin1) {
    m_filter = std::move(latin1);
    m_shownCount = 0;
    // A new filter can change every row's match, so the count is rebuilt from scratch.
    for (int row = 0; row < m_table.size(); ++row) {
        m_shownCount += matchesFilter(m_table.camera(row), m_filter) ? 1 : 0;
    }
}

bool CameraList::shown(int row) const {
    return m_filter.empty() || matchesFilter(m_table.camera(row), m_filter);
}

void CameraList::setLocalNetworks(std::vector<SubnetAddress> networks) {
    m_localNetworks = std::move(networks);
}

CameraProblems CameraList::problems(int row) const {
    return cameraProblems(m_table, row, m_localNetworks);
}

std::string CameraList::problem(int row) const {
    return problemText(m_table.camera(row), problems(row));
}

std::string CameraList::status(ListStatus list) const {
    const std::string selectedProblem = m_selected ? problem(*m_selected) : std::string();
    const std::optional<int> shownCount =
        m_filter.empty() ? std::nullopt : std::optional(m_shownCount);
    list.cameras = m_table.size();
    list.full = m_table.full();
    return statusLine(list, selectedProblem, shownCount);
}

} // namespace netlark
