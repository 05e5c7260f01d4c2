#pragma once

#include <QApplication>

namespace torotare::window {

// The application object. An exception that escapes the handling of an event
// goes to the standard exception report, and the event loop goes on.
class TApplication final : public QApplication {
public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace torotare::window
