#include "transport/windows/winsock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace netlark {

namespace {

/// The socket library from its first use to the end of the process. Sockets
/// live in objects that end before static ones do, so none outlives it.
class WinsockLibrary {
public:
    WinsockLibrary() {
        WSADATA details{};
        m_error = ::WSAStartup(MAKEWORD(2, 2), &details);
    }
    ~WinsockLibrary() {
        if (m_error == 0) {
            ::WSACleanup();
        }
    }
    WinsockLibrary(const WinsockLibrary&) = delete;
    WinsockLibrary& operator=(const WinsockLibrary&) = delete;

    int error() const { return m_error; }

private:
    int m_error = 0;
};

/// A Winsock error and the errno value that means the same. The C library
/// here has text for the first few errno values alone; for the others, the
/// words the C library has for them on Linux.
struct ErrorPair {
    int winsock;
    int posix;
    const char* words = nullptr;
};

constexpr std::array<ErrorPair, 20> ERRORS{{
    {WSAEINTR, EINTR},
    {WSAEBADF, EBADF},
    {WSAEACCES, EACCES},
    {WSAEFAULT, EFAULT},
    {WSAEINVAL, EINVAL},
    {WSAEMFILE, EMFILE},
    {WSAEWOULDBLOCK, EWOULDBLOCK, "Resource temporarily unavailable"},
    {WSAENOTSOCK, ENOTSOCK, "Socket operation on non-socket"},
    {WSAEMSGSIZE, EMSGSIZE, "Message too long"},
    {WSAENOPROTOOPT, ENOPROTOOPT, "Protocol not available"},
    {WSAEPROTONOSUPPORT, EPROTONOSUPPORT, "Protocol not supported"},
    {WSAEOPNOTSUPP, EOPNOTSUPP, "Operation not supported"},
    {WSAEAFNOSUPPORT, EAFNOSUPPORT, "Address family not supported by protocol"},
    {WSAEADDRINUSE, EADDRINUSE, "Address already in use"},
    {WSAEADDRNOTAVAIL, EADDRNOTAVAIL, "Cannot assign requested address"},
    {WSAENETDOWN, ENETDOWN, "Network is down"},
    {WSAENETUNREACH, ENETUNREACH, "Network is unreachable"},
    {WSAECONNRESET, ECONNRESET, "Connection reset by peer"},
    {WSAENOBUFS, ENOBUFS, "No buffer space available"},
    {WSAEHOSTUNREACH, EHOSTUNREACH, "No route to host"},
}};

} // namespace

int startWinsock() {
    static const WinsockLibrary library;
    return library.error();
}

int posixError(int winsockError) {
    const auto* pair = std::ranges::find(ERRORS, winsockError, &ErrorPair::winsock);
    return pair != ERRORS.end() ? pair->posix : winsockError;
}

std::optional<SocketError> socketError(int posixError) {
    if (posixError >= WSABASEERR) {
        return SocketError{posixError, nullptr};
    }
    const auto* pair = std::ranges::find(ERRORS, posixError, &ErrorPair::posix);
    if (pair == ERRORS.end() || pair->words == nullptr) {
        return std::nullopt;
    }
    return SocketError{pair->winsock, pair->words};
}

int lastSocketError() {
    return posixError(::WSAGetLastError());
}

WinsockSocket::~WinsockSocket() {
    if (isOpen()) {
        ::closesocket(m_socket);
    }
}

WinsockSocket::WinsockSocket(WinsockSocket&& other) noexcept
    : m_socket(std::exchange(other.m_socket, INVALID_SOCKET)) {}

WinsockSocket& WinsockSocket::operator=(WinsockSocket&& other) noexcept {
    if (this != &other) {
        WinsockSocket old(std::exchange(m_socket, std::exchange(other.m_socket, INVALID_SOCKET)));
    }
    return *this;
}

WinsockSocket openUdpSocket() {
    if (const int error = startWinsock(); error != 0) {
        ::WSASetLastError(error);
        return WinsockSocket();
    }
    return WinsockSocket(
        ::WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT));
}

bool setSocketOption(const WinsockSocket& socket, int level, int name, int value) {
    return ::setsockopt(socket.get(), level, name, reinterpret_cast<const char*>(&value),
                        sizeof value) == 0;
}

} // namespace netlark
