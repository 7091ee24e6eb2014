#include "camsim_process.h"

namespace netlark {

CamsimProcess::CamsimProcess(const std::vector<std::string>& args) : ChildProcess(path(), args) {}

std::string CamsimProcess::path() {
    return NETLARK_CAMSIM_PATH;
}

} // namespace netlark
