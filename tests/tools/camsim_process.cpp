/*
 * Runs the binary named by NETLARK_CAMSIM_PATH as a ChildProcess whose stdin the test writes,
 * sending newline-ended control lines and matching each to the next stdout line that begins with
 * the control event prefix.
 */
#include "camsim_process.h"

namespace netlark {

CamsimProcess::CamsimProcess(const std::vector<std::string>& args)
    : ChildProcess(path(), args, Input::Written) {}

std::string CamsimProcess::path() {
    return NETLARK_CAMSIM_PATH;
}

bool CamsimProcess::sendControl(const std::string& line) {
    return writeInput(line + "\n");
}

std::optional<std::string> CamsimProcess::control(const std::string& line,
                                                  std::chrono::milliseconds timeout) {
    if (!sendControl(line)) {
        return std::nullopt;
    }
    return waitForLineStarting(R"({"event":"control",)", timeout);
}

} // namespace netlark
