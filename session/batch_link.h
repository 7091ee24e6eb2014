#pragma once

#include "session/batch_run.h"

namespace netlark {

/// What a batch asks of whoever holds the sockets.
class BatchLink {
public:
    virtual ~BatchLink() = default;

    /// Sends a job's change request through the adapter its camera was heard
    /// on; false when it did not leave.
    virtual bool sendChange(const BatchJob& job) = 0;
    /// Sends both discovery requests out of every adapter; false when one
    /// could not leave.
    virtual bool sendDiscovery() = 0;
};

} // namespace netlark
