#include "transport/receiver.h"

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
    cmsghdr header;
    char bytes[CMSG_SPACE(sizeof(in_pktinfo))];
};

AdapterIndex arrivalAdapter(const msghdr& message) {
    for (const cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(const_cast<msghdr*>(&message), const_cast<cmsghdr*>(header))) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            return static_cast<AdapterIndex>(info.ipi_ifindex);
        }
    }
    return 0;
}

// An event that carries no datagram: a failure the consumer is told of.
void describeFailure(ReceiveEvent& event, ReceiveEvent::Kind kind, int error) {
    event.kind = kind;
    event.result = -1;
    event.error = error;
    event.arrivalAdapter = 0;
    event.source = {};
}

// The socket was received with MSG_TRUNC, so `length` is the datagram's real
// length even when only the first 124 bytes fitted into the slot.
void describeDatagram(ReceiveEvent& event, std::size_t length) {
    if (length > RECEIVE_BUFFER_SIZE) {
        describeFailure(event, ReceiveEvent::Kind::ReceiveError, EMSGSIZE);
        return;
    }
    const int byteCount = static_cast<int>(length);
    event.kind = byteCount < MIN_DATAGRAM_SIZE ? ReceiveEvent::Kind::ReceiveError
                                               : ReceiveEvent::Kind::Datagram;
    event.result = byteCount;
    event.error = 0;
}

// Replies should be taken off the socket quickly on a busy desktop. Raising a
// thread's priority needs a privilege most users lack, so a refusal is fine.
void raiseThreadPriority() {
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int niceValue = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0) {
        ::setpriority(PRIO_PROCESS, self, niceValue - 2);
    }
}

} // namespace

Receiver::Receiver(ReceiverOptions options) : m_options(options), m_ring(options.ringCapacity) {}

Receiver::~Receiver() {
    stop();
}

void Receiver::bindSocket() {
    if (m_bindAttempted) {
        return;
    }
    m_bindAttempted = true;

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_setupFailure = SetupFailure{ReceiveEvent::Kind::SocketFailed, errno};
        return;
    }
    m_socket = FileDescriptor(fd);
    if (m_options.socketBufferBytes > 0) {
        // The system caps the size; what it grants is good enough.
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &m_options.socketBufferBytes,
                     sizeof m_options.socketBufferBytes);
    }
    const sockaddr_in address = socketAddress(ANY_ADDRESS, m_options.port);
    // Each datagram says which adapter it came in on, so a request to that
    // camera can go back out through the same one.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        m_setupFailure = SetupFailure{ReceiveEvent::Kind::BindFailed, errno};
    }
}

void Receiver::start(std::function<void()> wake) {
    if (m_started) {
        return;
    }
    m_started = true;
    m_wake = std::move(wake);
    bindSocket();
    if (!m_setupFailure) {
        const int fd = ::eventfd(0, EFD_CLOEXEC);
        if (fd < 0) {
            m_setupFailure = SetupFailure{ReceiveEvent::Kind::SocketFailed, errno};
        }
        m_stopSignal = FileDescriptor(fd);
    }
    if (m_setupFailure) {
        reportSetupFailure(*m_setupFailure);
        return;
    }
    m_thread = std::thread([this] { receiveLoop(); });
}

const ReceiveEvent* Receiver::front() {
    return m_ring.front();
}

void Receiver::pop() {
    m_ring.pop();
}

void Receiver::stop() {
    m_ring.cancel();
    if (m_stopSignal.isOpen()) {
        ::eventfd_write(m_stopSignal.get(), 1);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void Receiver::reportSetupFailure(SetupFailure failure) {
    describeFailure(m_ring.freeSlot(0), failure.kind, failure.error);
    if (m_ring.publish(1) && m_wake) {
        m_wake();
    }
}

void Receiver::receiveLoop() {
    raiseThreadPriority();
    // While the window has not freed a slot the socket is left alone: datagrams
    // wait in its queue instead of overwriting one the window may be reading.
    while (const std::size_t freeSlots = m_ring.waitForFreeSlots()) {
        const ReadyState ready = waitUntilReadable(m_socket.get(), m_stopSignal.get());
        if (ready.stopped) {
            return;
        }
        if (ready.error != 0) {
            // A wait that fails for any other reason than a signal would fail
            // again at once: report it once and receive no more, rather than
            // spin a core.
            describeFailure(m_ring.freeSlot(0), ReceiveEvent::Kind::ReceiveError, ready.error);
            if (m_ring.publish(1) && m_wake) {
                m_wake();
            }
            return;
        }
        if (m_ring.publish(receiveBatch(freeSlots)) && m_wake) {
            m_wake();
        }
    }
}

ReadyState waitUntilReadable(int socket, int stopSignal) {
    std::array<pollfd, 2> watched{{{socket, POLLIN, 0}, {stopSignal, POLLIN, 0}}};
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

std::size_t Receiver::receiveBatch(std::size_t freeSlots) {
    const std::size_t batch = std::min(freeSlots, MAX_BATCH);
    std::array<iovec, MAX_BATCH> buffers{};
    std::array<ArrivalControl, MAX_BATCH> controls{};
    std::array<mmsghdr, MAX_BATCH> messages{};
    std::array<sockaddr_in, MAX_BATCH> senders{};
    for (std::size_t i = 0; i < batch; ++i) {
        ReceiveEvent& slot = m_ring.freeSlot(i);
        buffers[i] = {slot.buffer.data(), slot.buffer.size()};
        messages[i].msg_hdr.msg_name = &senders[i];
        messages[i].msg_hdr.msg_namelen = sizeof senders[i];
        messages[i].msg_hdr.msg_iov = &buffers[i];
        messages[i].msg_hdr.msg_iovlen = 1;
        messages[i].msg_hdr.msg_control = controls[i].bytes;
        messages[i].msg_hdr.msg_controllen = sizeof controls[i].bytes;
    }

    const int received = ::recvmmsg(m_socket.get(), messages.data(), static_cast<unsigned>(batch),
                                    MSG_DONTWAIT | MSG_TRUNC, nullptr);
    if (received < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
            return 0;
        }
        describeFailure(m_ring.freeSlot(0), ReceiveEvent::Kind::ReceiveError, errno);
        return 1;
    }
    for (int i = 0; i < received; ++i) {
        ReceiveEvent& event = m_ring.freeSlot(static_cast<std::size_t>(i));
        describeDatagram(event, messages[i].msg_len);
        event.arrivalAdapter = arrivalAdapter(messages[i].msg_hdr);
        event.source = messages[i].msg_hdr.msg_namelen >= sizeof(sockaddr_in)
                           ? addressOf(senders[i])
                           : Ipv4Address{};
    }
    return static_cast<std::size_t>(received);
}

} // namespace netlark
