/*
 * Builds the message-box texts that carry a value, such as a serial, a camera count or system
 * error codes, by appending it to fixed wording.
 */
#include "cameras/messages.h"

namespace netlark::messages {

// The serial is appended byte for byte, with no conversion or escaping.
std::string addressAlreadyUsed(std::string_view serial) {
    return "Error : IP Address already used by " + std::string(serial);
}

std::string addressAlsoGiven(std::string_view serial) {
    return "Error : IP Address also given to " + std::string(serial);
}

std::string addressOfReaddressedCamera(std::string_view serial) {
    return "Error : IP Address already used by " + std::string(serial) +
           ", which this run readdresses too";
}

std::string bindFailed(int error) {
    return "bind : " + std::to_string(error);
}

std::string notEnoughAddresses(std::size_t cameras) {
    return "Error : not enough addresses in the subnet for " + std::to_string(cameras) + " cameras";
}

// For example, a result of -1 with error 5 gives "recvfrom error = -1,5".
std::string receiveFailed(int result, int error) {
    return "recvfrom error = " + std::to_string(result) + "," + std::to_string(error);
}

} // namespace netlark::messages
