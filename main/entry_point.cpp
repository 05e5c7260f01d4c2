#include "main/entry_point.h"

#include "main/exception_report.h"

namespace torotare::window {

int RunEntryPoint(const std::function<void()>& steps) {
  try {
    steps();
  } catch (...) {
    // Failures in the handling of events are reported by the event loop and
    // never get here.
    ShowCurrentException();
  }
  return 0;
}

} // namespace torotare::window
