#pragma once

#include "child_process.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace netlark {

/// netlark-camsim run as a child process, its standard input the test's to
/// write control lines to.
class CamsimProcess : public ChildProcess {
public:
    explicit CamsimProcess(const std::vector<std::string>& args);

    /// Where the emulator is, for a test that starts it through another program.
    static std::string path();

    /// Sends one control line, such as "silence 00:11:22:33:44:55"; false when
    /// the emulator can no longer read it.
    bool sendControl(const std::string& line);

    /// Sends one control line and returns the emulator's line about it
    /// ({"event":"control",...}), passing over the lines logged before it;
    /// nullopt when it cannot be sent or no answer comes within `timeout`.
    std::optional<std::string> control(const std::string& line,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
};

} // namespace netlark
