#pragma once

namespace netlark {

/// The change requests of this scan still owed an answer, per family. A
/// result reply that answers one is the user's own action reported; any
/// other is stray traffic, and a Linux success among those starts no rescan.
class AwaitedAnswers {
public:
    /// A scan began: answers to earlier requests count as stray from now on.
    void scanStarted();
    void requestSent(bool linuxFamily);
    /// A result reply of that family arrived: true, counting it off, when a
    /// request is owed an answer.
    bool takeAnswer(bool linuxFamily);
    /// Some request of this scan is still owed its answer.
    bool owed() const { return m_linux + m_vxworks > 0; }

private:
    int m_linux = 0;
    int m_vxworks = 0;
};

} // namespace netlark
