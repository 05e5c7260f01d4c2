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

// A file's or folder's name as every message shows it: in double quotes, on
// one line (a line break in it as \n).
std::string ShownName(const std::string& path);

// The failure, worded for the user, of writing `path` when the system
// reported `error` (an errno value). The words are the program's own in every
// locale: a system's text would come in the language of the C library's
// locale, inside an English sentence.
std::string WriteErrorMessage(const std::string& path, int error);

// Why a file could not be opened, read or written, or standard output
// written, when the system reported `error`, in the program's words and
// without the file's name: "there is no such file", "the disk is full".
std::string FailureReason(int error);

} // namespace torotare::save
