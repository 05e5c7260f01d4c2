#pragma once

#include <functional>

namespace torotare::window {

// Runs the program's start-up, `steps` (building the window, showing it and
// running the event loop), as the entry point does: an exception that escapes
// goes to the standard exception report, with its message for the program's
// own exceptions and the standard library's, without text for anything else,
// and the program ends without its window. Returns the exit code, always 0.
int RunEntryPoint(const std::function<void()>& steps);

} // namespace torotare::window
