#pragma once

#include "session/batch_checks.h"
#include "session/batch_run.h"

#include <span>
#include <string>

namespace netlark {

/// How a camera's change ended, as the command line says it.
std::string resultText(BatchResult result);

/// A refused change as a message: the window's text, and the reason in
/// brackets when there is one.
std::string refusalText(const JobRefusal& refusal);

/// One line per camera, "SERIAL MAC: what happened" ("MAC: not found" for a
/// camera that did not answer), then, with `withSummary`: "N changed and
/// confirmed, N refused, N no answer, N not found, N changed but not
/// confirmed", and ", N not sent" and ", N unchanged" when there are any.
void printOutcome(std::span<const BatchJob> jobs, std::span<const BatchResult> results,
                  bool withSummary);

/// What a dry run would send: one line per camera, its addresses old -> new.
void printPlan(std::span<const BatchJob> jobs);

} // namespace netlark
