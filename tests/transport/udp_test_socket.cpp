/*
 * Gives tests a plain IPv4 UDP endpoint held in a FileDescriptor. The constructor opens the
 * socket, boundTo binds it to a port on ANY_ADDRESS, sendTo and broadcastTo each send one whole
 * datagram, and receive waits for one and reads it. Errors from socket, bind, setsockopt and
 * sendto are reported through gtest EXPECT macros with the errno text, so the test is marked
 * failed but keeps running.
 */
#include "udp_test_socket.h"

#include "transport/socket_address.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace netlark::testing {

// SOCK_CLOEXEC keeps the descriptor out of any child process. A failed socket() only records a
// failure and leaves m_socket not open.
UdpTestSocket::UdpTestSocket() : m_socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    EXPECT_TRUE(m_socket.isOpen()) << std::strerror(errno);
}

UdpTestSocket UdpTestSocket::boundTo(std::uint16_t port) {
    UdpTestSocket result;
    const sockaddr_in address = socketAddress(ANY_ADDRESS, port);
    // A failed bind is only an EXPECT, so the returned socket may be unbound; the message names
    // the port to show which one was taken.
    EXPECT_EQ(
        ::bind(result.m_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
        0)
        << "port " << port << ": " << std::strerror(errno);
    return result;
}

void UdpTestSocket::sendTo(std::uint16_t port, std::span<const std::uint8_t> datagram) {
    const sockaddr_in address = socketAddress(LOOPBACK_ADDRESS, port);
    const auto sent = ::sendto(m_socket.get(), datagram.data(), datagram.size(), 0,
                               reinterpret_cast<const sockaddr*>(&address), sizeof address);
    EXPECT_EQ(sent, static_cast<ssize_t>(datagram.size())) << std::strerror(errno);
}

void UdpTestSocket::broadcastTo(std::uint16_t port, std::span<const std::uint8_t> datagram) {
    const int on = 1;
    // The kernel refuses a send to the limited broadcast address unless SO_BROADCAST is on. The
    // option is set again on every call, which does no harm.
    EXPECT_EQ(::setsockopt(m_socket.get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on), 0);
    const sockaddr_in address = socketAddress(LIMITED_BROADCAST, port);
    const auto sent = ::sendto(m_socket.get(), datagram.data(), datagram.size(), 0,
                               reinterpret_cast<const sockaddr*>(&address), sizeof address);
    EXPECT_EQ(sent, static_cast<ssize_t>(datagram.size())) << std::strerror(errno);
}

std::optional<std::vector<std::uint8_t>> UdpTestSocket::receive(std::chrono::milliseconds timeout) {
    pollfd watched{m_socket.get(), POLLIN, 0};
    // With one watched descriptor, poll returns 1 only when it is readable. A timeout returns 0
    // and an error returns -1, and both give nullopt.
    if (::poll(&watched, 1, static_cast<int>(timeout.count())) != 1) {
        return std::nullopt;
    }
    // 65536 bytes hold any UDP payload, so recv never cuts a datagram short. The vector is then
    // shrunk to the received length, so a 12-byte datagram leaves a size of 12.
    std::vector<std::uint8_t> datagram(65536);
    const auto received = ::recv(m_socket.get(), datagram.data(), datagram.size(), 0);
    if (received < 0) {
        return std::nullopt;
    }
    datagram.resize(static_cast<std::size_t>(received));
    return datagram;
}

// Each byte is first + i taken modulo 256, so values wrap: with first 250 and size 8 the bytes are
// 250 to 255, then 0 and 1.
std::vector<std::uint8_t> patternedBytes(std::size_t size, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

} // namespace netlark::testing
