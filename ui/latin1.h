#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace netlark {

// Serial numbers come from the network byte for byte, and the core keeps
// texts as bytes; Latin-1 shows every byte as one character, and reads a
// typed text back the same way.

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string latin1Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

} // namespace netlark
