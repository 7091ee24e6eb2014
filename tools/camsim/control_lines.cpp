/*
 * Splits input that arrives in pieces into lines. feed() collects bytes in m_pending and hands
 * back each line a '\n' ends, and finish() hands back whatever is left once input ends.
 */
#include "tools/camsim/control_lines.h"

#include "tools/camsim/control_command.h"

namespace netlark {

std::vector<std::string> ControlLines::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    for (const char c : bytes) {
        if (c != '\n') {
            // Size at most MAX_CONTROL_LINE lets one more character in, so an overlong line is
            // kept as 1025 characters and can still be refused.
            if (m_pending.size() <= MAX_CONTROL_LINE) {
                m_pending += c;
            }
            continue;
        }
        if (m_pending.ends_with('\r')) {
            m_pending.pop_back();
        }
        lines.push_back(std::move(m_pending));
        // The moved-from string is cleared so the next line starts empty.
        m_pending.clear();
    }
    return lines;
}

std::optional<std::string> ControlLines::finish() {
    if (m_pending.empty()) {
        return std::nullopt;
    }
    std::string last = std::move(m_pending);
    m_pending.clear();
    return last;
}

} // namespace netlark
