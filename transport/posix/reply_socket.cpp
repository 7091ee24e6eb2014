/*
 * Implements the receiver's socket on POSIX systems. bind() creates the UDP socket, asks for
 * arrival-adapter data and binds it. prepareWait() adds an eventfd that interrupt() writes, and
 * wait() polls both descriptors until one is readable. receive() then takes up to a batch of
 * datagrams with one non-blocking recvmmsg, straight into the ring's free slots, and tags each
 * with its arrival adapter and sender. The calls run in that order: bind, prepareWait, then wait
 * and receive in turn, with interrupt allowed from any thread.
 */
#include "transport/reply_socket.h"

#include "transport/event_slot.h"
#include "transport/file_descriptor.h"
#include "transport/posix/socket_wait.h"
#include "transport/socket_address.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netlark {

namespace {

// Datagrams taken from the socket in one system call, at most.
constexpr std::size_t MAX_BATCH = 32;

// Room for the IP_PKTINFO that names the adapter a datagram arrived on.
union ArrivalControl {
    // The cmsghdr member gives the byte buffer the alignment that control headers need.
    cmsghdr header;
    char bytes[CMSG_SPACE(sizeof(in_pktinfo))];
};

// Walks the control messages the kernel attached and returns the index from the first IP_PKTINFO.
// It returns 0 when there is none, which callers take as an unknown adapter.
AdapterIndex arrivalAdapter(const msghdr& message) {
    for (const cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(const_cast<msghdr*>(&message), const_cast<cmsghdr*>(header))) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            in_pktinfo info{};
            // Copied rather than cast, since the data behind CMSG_DATA need not be aligned for
            // in_pktinfo.
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            return static_cast<AdapterIndex>(info.ipi_ifindex);
        }
    }
    return 0;
}

} // namespace

// The socket is stored as soon as it exists, even when a later step of bind() fails.
struct ReplySocket::Handles {
    FileDescriptor socket;
    FileDescriptor stopSignal;
};

ReplySocket::ReplySocket() : m_handles(std::make_unique<Handles>()) {}

ReplySocket::~ReplySocket() = default;

std::optional<SetupFailure> ReplySocket::bind(std::uint16_t port, int bufferBytes) {
    // SOCK_CLOEXEC keeps the descriptor out of any program this process executes.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return SetupFailure{ReceiveEvent::Kind::SocketFailed, errno};
    }
    m_handles->socket = FileDescriptor(fd);
    // Zero or a negative size leaves the system's default queue.
    if (bufferBytes > 0) {
        // The system caps the size; what it grants is good enough.
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    }
    const sockaddr_in address = socketAddress(ANY_ADDRESS, port);
    // Each datagram says which adapter it came in on, so a request to that
    // camera can go back out through the same one.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return SetupFailure{ReceiveEvent::Kind::BindFailed, errno};
    }
    return std::nullopt;
}

std::optional<SetupFailure> ReplySocket::prepareWait() {
    const int fd = ::eventfd(0, EFD_CLOEXEC);
    if (fd < 0) {
        return SetupFailure{ReceiveEvent::Kind::SocketFailed, errno};
    }
    m_handles->stopSignal = FileDescriptor(fd);
    return std::nullopt;
}

ReadyState ReplySocket::wait() {
    return waitUntilReadable(m_handles->socket.get(), m_handles->stopSignal.get());
}

// Nothing here reads the eventfd back, so after one write it stays readable and every later wait
// here returns stopped at once.
void ReplySocket::interrupt() {
    if (m_handles->stopSignal.isOpen()) {
        ::eventfd_write(m_handles->stopSignal.get(), 1);
    }
}

ReadyState waitUntilReadable(int socket, int stopSignal) {
    // The stop signal sits second but is checked first below, so stopping wins when both are
    // ready.
    std::array<pollfd, 2> watched{{{socket, POLLIN, 0}, {stopSignal, POLLIN, 0}}};
    // A timeout of -1 waits without limit.
    while (::poll(watched.data(), watched.size(), -1) < 0) {
        if (errno != EINTR) {
            return {.error = errno};
        }
    }
    if ((watched[1].revents & POLLIN) != 0) {
        return {.stopped = true};
    }
    // A descriptor that is not open never becomes readable.
    if ((watched[0].revents & POLLNVAL) != 0 || (watched[1].revents & POLLNVAL) != 0) {
        return {.error = EBADF};
    }
    return {};
}

std::size_t ReplySocket::receive(EventRing& ring, std::size_t freeSlots) {
    // At most 32 per call, and never more than the ring can take: 5 free slots give a batch of 5,
    // and 100 give 32.
    const std::size_t batch = std::min(freeSlots, MAX_BATCH);
    std::array<iovec, MAX_BATCH> buffers{};
    std::array<ArrivalControl, MAX_BATCH> controls{};
    std::array<mmsghdr, MAX_BATCH> messages{};
    std::array<sockaddr_in, MAX_BATCH> senders{};
    for (std::size_t i = 0; i < batch; ++i) {
        ReceiveEvent& slot = ring.freeSlot(i);
        // Each iovec points into a ring slot, so datagrams land where the driver reads them,
        // without a copy.
        buffers[i] = {slot.buffer.data(), slot.buffer.size()};
        messages[i].msg_hdr.msg_name = &senders[i];
        // The kernel shrinks msg_namelen and msg_controllen to what it wrote, so both are set
        // afresh for every message.
        messages[i].msg_hdr.msg_namelen = sizeof senders[i];
        messages[i].msg_hdr.msg_iov = &buffers[i];
        messages[i].msg_hdr.msg_iovlen = 1;
        messages[i].msg_hdr.msg_control = controls[i].bytes;
        messages[i].msg_hdr.msg_controllen = sizeof controls[i].bytes;
    }

    // MSG_TRUNC makes each length the datagram's real one, also when only
    // the first 124 bytes fitted into the slot.
    const int received =
        ::recvmmsg(m_handles->socket.get(), messages.data(), static_cast<unsigned>(batch),
                   MSG_DONTWAIT | MSG_TRUNC, nullptr);
    if (received < 0) {
        // An interrupted call or an empty queue is no failure: 0 filled slots leaves nothing to
        // publish, and the loop waits again.
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
            return 0;
        }
        // Any other error fills only the first slot.
        describeFailure(ring.freeSlot(0), ReceiveEvent::Kind::ReceiveError, errno);
        return 1;
    }
    // Only the first `received` slots are written; the rest stay free for the next call.
    for (int i = 0; i < received; ++i) {
        ReceiveEvent& event = ring.freeSlot(static_cast<std::size_t>(i));
        describeDatagram(event, messages[i].msg_len);
        event.arrivalAdapter = arrivalAdapter(messages[i].msg_hdr);
        // The sender is used only when the kernel wrote a whole IPv4 address; otherwise it is
        // 0.0.0.0.
        event.source = messages[i].msg_hdr.msg_namelen >= sizeof(sockaddr_in)
                           ? addressOf(senders[i])
                           : Ipv4Address{};
    }
    return static_cast<std::size_t>(received);
}

void raiseReceiverThreadPriority() {
    const auto self = static_cast<id_t>(::gettid());
    // getpriority may return -1 as a real nice value, so only errno tells a failure apart.
    errno = 0;
    const int niceValue = ::getpriority(PRIO_PROCESS, self);
    // A lower nice value runs sooner: a thread at 0 asks for -2.
    if (errno == 0) {
        ::setpriority(PRIO_PROCESS, self, niceValue - 2);
    }
}

} // namespace netlark
