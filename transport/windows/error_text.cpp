#include "transport/error_text.h"

#include "transport/windows/winsock.h"

#include <cstring>
#include <string_view>

namespace netlark {

namespace {

/// The system's text for a Winsock error, in its language, as UTF-8 and
/// without the line end and full stop it ends with; empty when it has none
/// (as under Wine).
std::string systemText(int winsockError) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(winsockError), 0, reinterpret_cast<wchar_t*>(&text), 0,
        nullptr);
    std::wstring_view words(text, length);
    while (!words.empty() &&
           std::wstring_view(L" .\r\n").find(words.back()) != std::wstring_view::npos) {
        words.remove_suffix(1);
    }
    std::string utf8;
    if (!words.empty()) {
        const int size = ::WideCharToMultiByte(
            CP_UTF8, 0, words.data(), static_cast<int>(words.size()), nullptr, 0, nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(size));
        ::WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), utf8.data(),
                              size, nullptr, nullptr);
    }
    ::LocalFree(text);
    return utf8;
}

} // namespace

std::string errorText(int error) {
    const std::optional<SocketError> socket = socketError(error);
    if (!socket) {
        return std::strerror(error);
    }
    if (std::string text = systemText(socket->winsock); !text.empty()) {
        return text;
    }
    return socket->words != nullptr ? socket->words
                                    : "socket error " + std::to_string(socket->winsock);
}

} // namespace netlark
