#include "transport/windows/winsock.h"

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

} // namespace

int startWinsock() {
    static const WinsockLibrary library;
    return library.error();
}

int posixError(int winsockError) {
    switch (winsockError) {
    case WSAEINTR:
        return EINTR;
    case WSAEBADF:
        return EBADF;
    case WSAEACCES:
        return EACCES;
    case WSAEFAULT:
        return EFAULT;
    case WSAEINVAL:
        return EINVAL;
    case WSAEMFILE:
        return EMFILE;
    case WSAEWOULDBLOCK:
        return EWOULDBLOCK;
    case WSAENOTSOCK:
        return ENOTSOCK;
    case WSAEMSGSIZE:
        return EMSGSIZE;
    case WSAENOPROTOOPT:
        return ENOPROTOOPT;
    case WSAEPROTONOSUPPORT:
        return EPROTONOSUPPORT;
    case WSAEOPNOTSUPP:
        return EOPNOTSUPP;
    case WSAEAFNOSUPPORT:
        return EAFNOSUPPORT;
    case WSAEADDRINUSE:
        return EADDRINUSE;
    case WSAEADDRNOTAVAIL:
        return EADDRNOTAVAIL;
    case WSAENETDOWN:
        return ENETDOWN;
    case WSAENETUNREACH:
        return ENETUNREACH;
    case WSAECONNRESET:
        return ECONNRESET;
    case WSAENOBUFS:
        return ENOBUFS;
    case WSAEHOSTUNREACH:
        return EHOSTUNREACH;
    default:
        return winsockError;
    }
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
