#pragma once

// The file libraries print their own diagnostics to the standard error
// stream (libgsf's and GLib's warnings). The program
// reports every failure itself in one message, so while one of these holds,
// whatever reaches file descriptor 2 goes nowhere. The descriptor is the
// process's, so other threads' output is lost for as long; the writers hold
// it only around the library's calls.

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace torotare::xls {

class TQuietStderr {
public:
  TQuietStderr() {
    std::fflush(stderr);
    Saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (Saved >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~TQuietStderr() {
    std::fflush(stderr);
    if (Saved >= 0) {
      ::dup2(Saved, STDERR_FILENO);
      ::close(Saved);
    }
  }
  TQuietStderr(const TQuietStderr&) = delete;
  TQuietStderr& operator=(const TQuietStderr&) = delete;

private:
  int Saved = -1;
};

} // namespace torotare::xls
