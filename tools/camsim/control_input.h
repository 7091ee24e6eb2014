#pragma once

#include "tools/camsim/control_lines.h"

#include <string>
#include <vector>

namespace netlark {

/// Control lines read from a file descriptor (standard input) while the
/// emulator serves. Its end is no error: the descriptor is then no longer
/// watched, and the cameras go on as they are.
class ControlInput {
public:
    explicit ControlInput(int fd) : m_fd(fd) {}

    /// For poll(); -1 once the input has ended, which poll() passes over.
    int fd() const { return m_fd; }

    /// Reads once, which does not block when poll() found the descriptor
    /// ready, and returns the lines completed.
    std::vector<std::string> read();

private:
    int m_fd;
    ControlLines m_lines;
};

} // namespace netlark
