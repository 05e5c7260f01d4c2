#pragma once

// A disk that fills after a given number of bytes, for any writer in this
// process: the file size limit (RLIMIT_FSIZE) with SIGXFSZ ignored makes the
// kernel cut a write short at the limit and fail the next one (EFBIG), as a
// full disk cuts and fails them (ENOSPC). No privilege is needed, and pipes,
// where the test's own output goes, are not limited.

#include <csignal>

#include <sys/resource.h>

namespace torotare::testing {

class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &Previous);
    PreviousAction = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, Previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &Previous);
    std::signal(SIGXFSZ, PreviousAction);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit Previous{};
  void (*PreviousAction)(int) = SIG_DFL;
};

} // namespace torotare::testing
