#include "tools/camsim/real_network_guard.h"

#include "transport/file_descriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/nsfs.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <variant>

namespace netlark {

namespace {

// The kernel has given the initial user namespace this inode number since
// Linux 3.8; namespaces made later get numbers of their own.
constexpr ino_t INITIAL_USER_NAMESPACE_INODE = 0xEFFFFFFD;

constexpr std::string_view WAY_OUT =
    " Run it inside a private network namespace (tests/lab/netns-run), or pass "
    "--real-network to start it anyway.";

/// What the kernel identifies a namespace by.
struct NamespaceId {
    dev_t device;
    ino_t inode;
    bool operator==(const NamespaceId&) const = default;
};

/// The namespace a file names, or why it cannot be read.
std::variant<NamespaceId, std::string> readNamespaceId(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return path + ": " + std::strerror(errno);
    }
    return NamespaceId{status.st_dev, status.st_ino};
}

/// A namespace made by an unprivileged `unshare --net` belongs to the user
/// namespace made with it, never to the initial one, which owns the
/// machine's own network. From inside such a user namespace process 1's
/// namespace cannot be read at all, so this is what tells a lab apart.
bool ownedByNestedUserNamespace(const std::string& path) {
    const FileDescriptor network(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!network.isOpen()) {
        return false;
    }
    const FileDescriptor owner(::ioctl(network.get(), NS_GET_USERNS));
    struct stat status {};
    return owner.isOpen() && ::fstat(owner.get(), &status) == 0 &&
           status.st_ino != INITIAL_USER_NAMESPACE_INODE;
}

std::string cannotTell(const std::string& unreadable) {
    return "refusing to start: cannot tell whether this is the machine's own network "
           "namespace (" +
           unreadable +
           "), where the emulated cameras would answer the real network of this machine." +
           std::string(WAY_OUT);
}

} // namespace

std::optional<std::string> realNetworkRefusal(const std::string& own, const std::string& machine) {
    const auto ownId = readNamespaceId(own);
    if (const auto* unreadable = std::get_if<std::string>(&ownId)) {
        return cannotTell(*unreadable);
    }
    const auto machineId = readNamespaceId(machine);
    if (const auto* unreadable = std::get_if<std::string>(&machineId)) {
        if (ownedByNestedUserNamespace(own)) {
            return std::nullopt;
        }
        return cannotTell(*unreadable);
    }
    if (ownId != machineId) {
        return std::nullopt;
    }
    return "refusing to start in the machine's own network namespace: the emulated cameras "
           "would answer the real network of this machine." +
           std::string(WAY_OUT);
}

} // namespace netlark
