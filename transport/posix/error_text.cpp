/*
 * Gives the C library's strerror text for an errno value.
 */
#include "transport/error_text.h"

#include <cstring>

namespace netlark {

std::string errorText(int error) {
    return std::strerror(error);
}

} // namespace netlark
