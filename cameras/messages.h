#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every text about cameras and the network that Netlark shows in a message
// box. The window's own texts about a file or the web browser stay beside the
// code that shows them, with the system's words in them.
namespace netlark::messages {

inline constexpr std::string_view SOCKETS_INIT_FAILED = "Windows sockets initialization failed.";
inline constexpr std::string_view CANNOT_OPEN_SEND_SOCKET = " cannot open recv socket\n";
inline constexpr std::string_view CANNOT_OPEN_RECEIVE_SOCKET = "cannot open recv socket";
inline constexpr std::string_view SETSOCKOPT_ERROR = "setsockopt error";
inline constexpr std::string_view SENDTO_ERROR = "sendto error";
inline constexpr std::string_view INVALID_CHECKSUM = "OP_IM_HERE : Invalid checksum";
inline constexpr std::string_view CHANGE_SUCCEEDED =
    "Successfully changed Internet Camera's IP address";
inline constexpr std::string_view INVALID_CREDENTIALS = "Invalid ID or/and Password";
inline constexpr std::string_view INVALID_OP = "Invalid OP";
inline constexpr std::string_view CREDENTIALS_MISSING = "ID or/and Password is/are null!";
inline constexpr std::string_view INVALID_CAMERA = "Invalid Camera";
inline constexpr std::string_view INVALID_IP = "Error : invalid IP Address format";
inline constexpr std::string_view INVALID_GATEWAY = "Error : invalid Gateway Address format";
inline constexpr std::string_view INVALID_SUBNET_MASK =
    "Error : invalid Subnet Mask Address format";
inline constexpr std::string_view INVALID_DNS = "Error : invalid DNS Address format";

/// "Error : IP Address already used by SERIAL": the camera that has the
/// address a change would give another.
std::string addressAlreadyUsed(std::string_view serial);

/// "Error : IP Address also given to SERIAL": two cameras of one run would
/// get one new address.
std::string addressAlsoGiven(std::string_view serial);

/// "Error : IP Address already used by SERIAL, which this run readdresses
/// too": a camera would take the address of another camera the same run
/// moves (a swap, or a chain). It can be done in two runs, through a free
/// address.
std::string addressOfReaddressedCamera(std::string_view serial);

/// "bind : N" with the system's error code.
std::string bindFailed(int error);

/// "Error : not enough addresses in the subnet for N cameras": a batch's
/// subnet has fewer free addresses than it has cameras.
std::string notEnoughAddresses(std::size_t cameras);

/// "recvfrom error = R,E": the receive's result (-1 on failure, else the byte
/// count) and the system's error code.
std::string receiveFailed(int result, int error);

} // namespace netlark::messages
