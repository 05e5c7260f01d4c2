#pragma once

// The failure of a save, worded for the user: what went wrong and what to do.
// Every file the program saves (workbooks, and any other file written through
// save/save_file.h) reports its failures with this one class.

#include "model/errors.h"

#include <string>

namespace torotare::save {

class ESaveError : public torotare::Exception {
public:
  using Exception::Exception;
};

// The failure, worded for the user, of writing `path` when the system
// reported `error` (an errno value).
std::string WriteErrorMessage(const std::string& path, int error);

} // namespace torotare::save
