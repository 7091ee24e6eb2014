#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netlark {

/// Cuts control input into lines as it arrives in pieces. A line ends at
/// '\n', and a '\r' before it is dropped. Only the first MAX_CONTROL_LINE + 1
/// characters of a line are kept, which is enough to refuse it as too long,
/// so input without line breaks cannot fill the memory.
class ControlLines {
public:
    /// The lines that `bytes` complete.
    std::vector<std::string> feed(std::string_view bytes);

    /// The unfinished last line once the input has ended, if there is one.
    std::optional<std::string> finish();

private:
    std::string m_pending;
};

} // namespace netlark
