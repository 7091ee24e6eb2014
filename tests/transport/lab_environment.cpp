/*
 * Reads what the lab scripts put in the environment and makes sockets inside a segment's network
 * namespace. Problems are reported through gtest expectations, and each function then carries on
 * with a fallback, such as an empty string or a partly zero MAC.
 */
#include "lab_environment.h"

#include "transport/file_descriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>

namespace netlark::testing {

std::string labValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    EXPECT_NE(value, nullptr) << name << " is not set: run the test under its script in tests/lab";
    return value != nullptr ? value : "";
}

MacAddress parseMac(const std::string& text) {
    MacAddress mac{};
    // sscanf returns how many of the six hex fields it matched, and %hhx stores each field into
    // one byte.
    EXPECT_EQ(std::sscanf(text.c_str(), "%hhx:%hhx:%hhx:%hhx:%hhx:%hhx", &mac[0], &mac[1], &mac[2],
                          &mac[3], &mac[4], &mac[5]),
              6)
        << text;
    return mac;
}

// A socket keeps the network namespace it was made in, so the thread steps
// into the other namespace just to make it.
UdpTestSocket boundInNamespace(const std::string& namespaceFile, std::uint16_t port) {
    // The thread's own namespace is opened first, as it is the way back once the socket exists.
    const FileDescriptor own(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC));
    const FileDescriptor visited(::open(namespaceFile.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(::setns(visited.get(), CLONE_NEWNET), 0)
        << namespaceFile << ": " << std::strerror(errno);
    UdpTestSocket socket = UdpTestSocket::boundTo(port);
    // Returning home matters: sockets this thread makes later would otherwise land in the segment.
    EXPECT_EQ(::setns(own.get(), CLONE_NEWNET), 0) << std::strerror(errno);
    return socket;
}

} // namespace netlark::testing
