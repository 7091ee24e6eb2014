#pragma once

#include "cameras/address_checks.h"
#include "cameras/camera_table.h"
#include "session/batch_run.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace netlark {

/// A job of a batch the address checks refuse, and why.
struct JobRefusal {
    std::size_t job = 0;
    std::string message;
    /// What is wrong, in a few words, for the command line; may be empty.
    std::string reason;

    bool operator==(const JobRefusal&) const = default;
};

/// The checks every face makes before a batch sends anything, for each job
/// that changes something, in job order:
///   - its new addresses (settingsRefusal());
///   - a new IP address that another listed camera has now ("already used
///     by"; a camera may keep its own);
///   - one that another camera of the batch has now and is moved away from
///     (a swap or a chain: done in two runs, through a free address);
///   - one that an earlier job of the batch gives as well ("also given to").
/// `table` is every listed camera.
std::vector<JobRefusal> batchRefusals(const CameraTable& table, std::span<const BatchJob> jobs);

} // namespace netlark
