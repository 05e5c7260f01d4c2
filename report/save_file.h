#pragma once

#include <functional>
#include <string>

namespace torotare::report {

// Writes `path` through `produce`, which fills a new file beside it (given by
// name). The target is replaced only by a complete, flushed file; on any
// failure the old file stays byte for byte, no temporary file is left, and
// the failure is raised as a torotare::Exception worded for the user.
//
// The workbooks are saved the same way; this one call is the only place the
// report depends on how, so that the report follows when that helper moves.
void SaveFileAtomically(const std::string& path, const std::function<void(const std::string& tempPath)>& produce);

} // namespace torotare::report
