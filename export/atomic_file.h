#pragma once

// Saving so that a failure never costs the user the file they already had:
// the new file is written beside the target under a temporary name, flushed
// to the disk, and only then renamed over the target.

#include <functional>
#include <string>

namespace torotare::workbook {

// Fills a new, empty file that it reaches by name.
using TFileProducer = std::function<void(const std::string& tempPath)>;

// Writes `path` through `produce`, which gets a temporary file in the same
// folder. `path` is replaced only by a complete, flushed file; on any failure
// (the producer's exceptions included) the old file is left as it was, the
// temporary file is removed, and the failure is thrown as EWorkbookError (a
// producer's own exception passes through unchanged). A symbolic link at
// `path` is written through, not replaced.
void WriteFileAtomically(const std::string& path, const TFileProducer& produce);

// The failure, worded for the user, of writing `path` when the system
// reported `error` (an errno value).
std::string WriteErrorMessage(const std::string& path, int error);

// Test seam: while `error` (an errno value such as ENOSPC) is not 0, every
// save fails as if flushing the finished file had reported it.
void SetWriteFailureForTesting(int error);

} // namespace torotare::workbook
