#include "transport/socket_address.h"

#include <cstring>

#ifndef _WIN32
#include <arpa/inet.h>
#endif

namespace netlark {

sockaddr_in socketAddress(const Ipv4Address& address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    // The octets are already in network order, first octet first.
    std::memcpy(&result.sin_addr, address.data(), address.size());
    return result;
}

Ipv4Address addressOf(const sockaddr_in& socketAddress) {
    Ipv4Address address{};
    std::memcpy(address.data(), &socketAddress.sin_addr, address.size());
    return address;
}

} // namespace netlark
