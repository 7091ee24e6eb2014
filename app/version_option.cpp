#include "app/version_option.h"

#include <iostream>
#include <string_view>

namespace netlark {

bool asksForVersion(int argc, char** argv) {
    return argc > 1 && std::string_view(argv[1]) == "--version";
}

int printVersion() {
    // NETLARK_VERSION is the project's version, given by the build.
    std::cout << "Netlark " NETLARK_VERSION "\n" << std::flush;
    return std::cout ? 0 : 1;
}

} // namespace netlark
