#pragma once

namespace torotare::tools {

// The window's standard report of the exception being handled (a modal box
// with the application's title and the message, the program going on). The
// form hands it to its tools when it installs them: the tools stand below the
// form and never reach into it.
using TReportCurrent = void (*)();

// Runs one handler of a tool; whatever escapes it goes to `report`. Qt's
// widgets are built without exception support, so an exception must never
// unwind through their frames: every handler that Qt calls from inside a
// widget runs under this guard.
template <class THandler>
void Guarded(TReportCurrent report, THandler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    report();
  }
}

} // namespace torotare::tools
