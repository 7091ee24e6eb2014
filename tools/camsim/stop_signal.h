#pragma once

#include "transport/file_descriptor.h"

namespace netlark {

/// SIGINT and SIGTERM, blocked and taken through a signalfd, so the serving
/// and burst loops notice them between datagrams and end cleanly.
class StopSignal {
public:
    StopSignal();

    bool valid() const { return m_signals.isOpen(); }
    /// Readable once a stop signal has arrived, for poll().
    int fd() const { return m_signals.get(); }
    /// True once a stop signal has arrived; does not wait.
    bool pending() const;

private:
    FileDescriptor m_signals;
};

} // namespace netlark
