#pragma once

#include "session/batch_run.h"

#include <string>
#include <vector>

namespace netlark {

/// How a camera's change ended, as the command line says it.
std::string resultText(BatchResult result);

/// "SERIAL MAC: what happened".
std::string cameraLine(const CameraRow& camera, std::string_view what);

/// How many cameras ended each way:
/// "N changed and confirmed, N refused, N no answer, N not found, N changed
/// but not confirmed", and ", N not sent" when some were not.
std::string batchSummary(const std::vector<BatchResult>& results, int notFound);

} // namespace netlark
