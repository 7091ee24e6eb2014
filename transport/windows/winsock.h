#pragma once

#include <optional>
#include <winsock2.h>

namespace netlark {

/// Starts the socket library the first time it is called and keeps it until
/// the process ends; returns its error, 0 when it is ready.
int startWinsock();

/// The errno value that means what a Winsock error means, so the layers above
/// see the same numbers on every system; an error without one is kept as it is.
int posixError(int winsockError);

/// A Winsock error that posixError() turned into an errno value the C
/// library has no text for, or kept as it was.
struct SocketError {
    int winsock;
    /// The words Linux has for the errno value; null for an error kept as it was.
    const char* words;
};

/// The Winsock error behind `posixError`; nothing for an errno value the C
/// library describes.
std::optional<SocketError> socketError(int posixError);

/// The last Winsock error of this thread, as posixError() gives it.
int lastSocketError();

/// Owns one socket and closes it when destroyed. Holds INVALID_SOCKET when it
/// owns nothing.
class WinsockSocket {
public:
    WinsockSocket() = default;
    explicit WinsockSocket(SOCKET socket) : m_socket(socket) {}
    ~WinsockSocket();
    WinsockSocket(WinsockSocket&& other) noexcept;
    WinsockSocket& operator=(WinsockSocket&& other) noexcept;
    WinsockSocket(const WinsockSocket&) = delete;
    WinsockSocket& operator=(const WinsockSocket&) = delete;

    SOCKET get() const { return m_socket; }
    bool isOpen() const { return m_socket != INVALID_SOCKET; }

private:
    SOCKET m_socket = INVALID_SOCKET;
};

/// A new UDP socket that child processes do not inherit, the socket library
/// started first; not open on failure, with the reason in lastSocketError().
WinsockSocket openUdpSocket();

/// Sets a socket option of type int; false when the system refuses.
bool setSocketOption(const WinsockSocket& socket, int level, int name, int value);

} // namespace netlark
