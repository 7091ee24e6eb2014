#include "tools/camsim/control_input.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace netlark {

std::vector<std::string> ControlInput::read() {
    std::array<char, 4096> chunk{};
    const ssize_t got = ::read(m_fd, chunk.data(), chunk.size());
    if (got > 0) {
        return m_lines.feed({chunk.data(), static_cast<std::size_t>(got)});
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return {};
    }
    // A closed descriptor (EBADF) is an input that was never there, and a
    // terminal the emulator runs in the background of (EIO) is not its to read.
    if (got < 0 && errno != EBADF && errno != EIO) {
        std::fprintf(stderr, "netlark-camsim: reading control input: %s\n", std::strerror(errno));
    }
    m_fd = -1;
    std::vector<std::string> lines;
    if (auto last = m_lines.finish()) {
        lines.push_back(std::move(*last));
    }
    return lines;
}

} // namespace netlark
