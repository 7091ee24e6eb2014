#include "transport/reply_socket.h"

#include "transport/event_slot.h"
#include "transport/socket_address.h"
// winsock.h brings winsock2.h, which the system's other network headers
// need before them.
#include "transport/windows/winsock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mswsock.h>
#include <ws2tcpip.h>

namespace netlark {

namespace {

// Datagrams taken from the socket in one go, at most.
constexpr std::size_t MAX_BATCH = 32;

/// Owns one Winsock event object.
class WinsockEvent {
public:
    WinsockEvent() = default;
    ~WinsockEvent() {
        if (isOpen()) {
            ::WSACloseEvent(m_event);
        }
    }
    WinsockEvent(const WinsockEvent&) = delete;
    WinsockEvent& operator=(const WinsockEvent&) = delete;

    /// False when the system refuses, with the reason in lastSocketError().
    bool create() {
        m_event = ::WSACreateEvent();
        return isOpen();
    }
    WSAEVENT get() const { return m_event; }
    bool isOpen() const { return m_event != WSA_INVALID_EVENT; }

private:
    WSAEVENT m_event = WSA_INVALID_EVENT;
};

// Room for the IP_PKTINFO that names the adapter a datagram arrived on.
union ArrivalControl {
    WSACMSGHDR header;
    char bytes[WSA_CMSG_SPACE(sizeof(IN_PKTINFO))];
};

AdapterIndex arrivalAdapter(WSAMSG& message) {
    for (WSACMSGHDR* header = WSA_CMSG_FIRSTHDR(&message); header != nullptr;
         header = WSA_CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            IN_PKTINFO info{};
            std::memcpy(&info, WSA_CMSG_DATA(header), sizeof info);
            return static_cast<AdapterIndex>(info.ipi_ifindex);
        }
    }
    return 0;
}

SetupFailure socketFailure() {
    return {ReceiveEvent::Kind::SocketFailed, lastSocketError()};
}

} // namespace

struct ReplySocket::Handles {
    WinsockSocket socket;
    /// WSARecvMsg, the one receive call that reports the arrival adapter,
    /// is reached through a pointer the socket library hands out.
    LPFN_WSARECVMSG receiveMessage = nullptr;
    WinsockEvent readable;
    WinsockEvent stop;
};

ReplySocket::ReplySocket() : m_handles(std::make_unique<Handles>()) {}

ReplySocket::~ReplySocket() = default;

std::optional<SetupFailure> ReplySocket::bind(std::uint16_t port, int bufferBytes) {
    Handles& handles = *m_handles;
    handles.socket = openUdpSocket();
    if (!handles.socket.isOpen()) {
        return socketFailure();
    }
    if (bufferBytes > 0) {
        // The system caps the size; what it grants is good enough.
        setSocketOption(handles.socket, SOL_SOCKET, SO_RCVBUF, bufferBytes);
    }
    // Each datagram must say which adapter it came in on: a request to that
    // camera, credentials and all, goes back out through that one alone.
    if (!setSocketOption(handles.socket, IPPROTO_IP, IP_PKTINFO, 1)) {
        return socketFailure();
    }
    GUID receiveMessageId = WSAID_WSARECVMSG;
    DWORD returned = 0;
    if (::WSAIoctl(handles.socket.get(), SIO_GET_EXTENSION_FUNCTION_POINTER, &receiveMessageId,
                   sizeof receiveMessageId, &handles.receiveMessage, sizeof handles.receiveMessage,
                   &returned, nullptr, nullptr) != 0) {
        return socketFailure();
    }
    // Without it another program could bind the port too, with
    // SO_REUSEADDR, and take the cameras' answers.
    if (!setSocketOption(handles.socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1)) {
        return socketFailure();
    }
    const sockaddr_in address = socketAddress(ANY_ADDRESS, port);
    if (::bind(handles.socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
        0) {
        // A port another socket holds for its exclusive use is refused as
        // access denied: it is taken all the same.
        const int error = lastSocketError();
        return SetupFailure{ReceiveEvent::Kind::BindFailed, error == EACCES ? EADDRINUSE : error};
    }
    return std::nullopt;
}

std::optional<SetupFailure> ReplySocket::prepareWait() {
    Handles& handles = *m_handles;
    if (!handles.readable.create() || !handles.stop.create()) {
        return socketFailure();
    }
    // The socket's readiness sets `readable`, so one wait covers the socket
    // and the stop event. This also makes the socket non-blocking.
    if (::WSAEventSelect(handles.socket.get(), handles.readable.get(), FD_READ) != 0) {
        return socketFailure();
    }
    return std::nullopt;
}

ReadyState ReplySocket::wait() {
    Handles& handles = *m_handles;
    // Stop comes first: when both are set, stopping wins.
    const std::array<WSAEVENT, 2> events{handles.stop.get(), handles.readable.get()};
    const DWORD woken =
        ::WSAWaitForMultipleEvents(events.size(), events.data(), FALSE, WSA_INFINITE, FALSE);
    if (woken == WSA_WAIT_EVENT_0) {
        return {.stopped = true};
    }
    if (woken != WSA_WAIT_EVENT_0 + 1) {
        return {.error = lastSocketError()};
    }
    // Clears `readable`; the receive calls that follow set it again while
    // datagrams are left.
    WSANETWORKEVENTS happened{};
    if (::WSAEnumNetworkEvents(handles.socket.get(), handles.readable.get(), &happened) != 0) {
        return {.error = lastSocketError()};
    }
    return {};
}

void ReplySocket::interrupt() {
    if (m_handles->stop.isOpen()) {
        ::WSASetEvent(m_handles->stop.get());
    }
}

std::size_t ReplySocket::receive(EventRing& ring, std::size_t freeSlots) {
    const std::size_t batch = std::min(freeSlots, MAX_BATCH);
    for (std::size_t i = 0; i < batch; ++i) {
        ReceiveEvent& event = ring.freeSlot(i);
        sockaddr_in sender{};
        ArrivalControl control{};
        WSABUF buffer{static_cast<ULONG>(event.buffer.size()),
                      reinterpret_cast<char*>(event.buffer.data())};
        WSAMSG message{};
        message.name = reinterpret_cast<sockaddr*>(&sender);
        message.namelen = sizeof sender;
        message.lpBuffers = &buffer;
        message.dwBufferCount = 1;
        message.Control = {sizeof control.bytes, control.bytes};
        DWORD length = 0;
        if (m_handles->receiveMessage(m_handles->socket.get(), &message, &length, nullptr,
                                      nullptr) != 0) {
            const int error = lastSocketError();
            if (error == EWOULDBLOCK) {
                return i;
            }
            if (error != EMSGSIZE) {
                describeFailure(event, ReceiveEvent::Kind::ReceiveError, error);
                return i + 1;
            }
            // Too long for the slot: Windows keeps only what fits and says so.
            message.dwFlags |= MSG_TRUNC;
        }
        describeDatagram(event, (message.dwFlags & MSG_TRUNC) != 0 ? event.buffer.size() + 1
                                                                   : std::size_t{length});
        event.arrivalAdapter = arrivalAdapter(message);
        event.source =
            message.namelen >= static_cast<INT>(sizeof sender) ? addressOf(sender) : Ipv4Address{};
    }
    return batch;
}

void raiseReceiverThreadPriority() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
}

} // namespace netlark
