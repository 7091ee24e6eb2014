/*
 * Builds LabSegment descriptions from the variables the lab scripts export, and starts the camera
 * emulator inside a segment's network namespace. A missing variable throws rather than failing the
 * test softly. startCamsim moves the calling thread into the segment's namespace only while the
 * CamsimProcess is being created, so the forked emulator starts there. It then returns the thread
 * home before waiting for the emulator's ready line. NetworkNamespaceVisit ties that switch and
 * return to a scope.
 */
#include "lab_segment.h"

#include "transport/file_descriptor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdexcept>

namespace netlark::testing {

namespace {

std::string labValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        throw std::runtime_error(name + " is not set: run under a segment lab of tests/lab");
    }
    return value;
}

std::string upperCase(std::string text) {
    // Passing the bytes as unsigned char keeps values above 0x7F from reaching toupper as negative
    // numbers.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

/// Moves this thread into another network namespace while it lives: a child
/// process forked meanwhile starts, and stays, in that namespace.
class NetworkNamespaceVisit {
public:
    explicit NetworkNamespaceVisit(const std::string& namespaceFile)
        : m_home(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC)) {
        const FileDescriptor visited(::open(namespaceFile.c_str(), O_RDONLY | O_CLOEXEC));
        if (!m_home.isOpen() || !visited.isOpen() || ::setns(visited.get(), CLONE_NEWNET) != 0) {
            throw std::runtime_error("cannot enter " + namespaceFile + ": " + std::strerror(errno));
        }
    }
    ~NetworkNamespaceVisit() {
        if (::setns(m_home.get(), CLONE_NEWNET) != 0) {
            std::abort(); // the rest of the test would run in the wrong network
        }
    }
    NetworkNamespaceVisit(const NetworkNamespaceVisit&) = delete;
    NetworkNamespaceVisit& operator=(const NetworkNamespaceVisit&) = delete;

private:
    FileDescriptor m_home;
};

} // namespace

LabSegment LabSegment::fromEnvironment(const std::string& letter) {
    const std::string prefix = "NETLARK_SEGMENT_" + letter + "_";
    // Upper-casing matches the emulator's log: 02:00:0a:01:00:01 becomes 02:00:0A:01:00:01.
    return {labValue(prefix + "NETNS"), labValue(prefix + "IFACE"),
            upperCase(labValue(prefix + "MAC"))};
}

LabSegment LabSegment::sharedFromEnvironment() {
    return {labValue("NETLARK_SEGMENT_NETNS"), labValue("NETLARK_SEGMENT_A_IFACE"),
            upperCase(labValue("NETLARK_SEGMENT_A_MAC"))};
}

std::unique_ptr<CamsimProcess> LabSegment::startCamsim(const std::vector<std::string>& args) const {
    std::unique_ptr<CamsimProcess> camsim;
    {
        const NetworkNamespaceVisit visit(namespaceFile);
        camsim = std::make_unique<CamsimProcess>(args);
    }
    // Five seconds without the ready line naming port 7890 records a failure with the emulator's
    // error output, but the process is still returned to the caller.
    if (!camsim->waitForLineStarting(R"({"event":"ready","port":7890)", std::chrono::seconds(5))) {
        ADD_FAILURE() << "the emulator behind " << adapter
                      << " did not start: " << camsim->errorOutput();
    }
    return camsim;
}

bool LabSegment::setAdapterUp(bool up) const {
    const std::string command = "ip link set dev " + adapter + (up ? " up" : " down");
    // system() gives 0 only when the shell ran ip and ip exited successfully.
    return std::system(command.c_str()) == 0;
}

} // namespace netlark::testing
