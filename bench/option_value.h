#pragma once

#include <cstdlib>
#include <string_view>

namespace netlark::bench {

/// The whole number after `name` among a benchmark's arguments, else
/// `fallback`. The benchmarks are run by scripts, with options they know.
inline int optionValue(int argc, char** argv, std::string_view name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (name == argv[i]) {
            return std::atoi(argv[i + 1]);
        }
    }
    return fallback;
}

} // namespace netlark::bench
