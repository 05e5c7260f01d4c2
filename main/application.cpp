#include "main/application.h"

#include "main/exception_report.h"

namespace torotare::window {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // The window's own handlers report their failures themselves (Guarded);
  // this catches whatever else reaches the event loop.
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentException();
    return false;
  }
}

} // namespace torotare::window
