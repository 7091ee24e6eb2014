#pragma once

#include <string_view>

namespace netlark {

/// The help text of the program's command line, or of one command ("scan",
/// "set", "apply").
std::string_view usageText(std::string_view command = {});

} // namespace netlark
