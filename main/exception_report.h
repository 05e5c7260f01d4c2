#pragma once

#include "model/errors.h"

#include <exception>
#include <string>
#include <string_view>

namespace torotare::window {

// The program file's name without folder and without everything from its first
// full stop on, every character after the first in lower case: "torotare".
std::string ApplicationTitle();
std::string ApplicationTitleFor(std::string_view programPath);

// The text the report shows for `exception`: the innermost inner exception's
// message when that is not empty, otherwise its own, with a full stop added
// unless the text is empty or already ends in "." or a character below it.
std::string ReportText(const Exception& exception);
std::string WithFullStop(std::string text);

// The standard exception report: a modal error box with one OK button, titled
// with the application's title. The program goes on after it.
void ShowException(const Exception& exception);

// Reports the exception being handled; call only inside a catch block.
// Exceptions of the standard library keep their text, anything else is
// reported without text.
void ShowCurrentException();

// The export's own failures: an error box titled "Error".
void ShowErrorMessage(const std::string& text);

// Runs one event handler; whatever escapes it goes to the standard report and
// the program goes on. Qt's widgets are built without exception support, so
// an exception must never unwind through their frames: every handler that Qt
// calls from inside a widget runs under this guard.
template <class THandler>
void Guarded(THandler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ShowCurrentException();
  }
}

} // namespace torotare::window
