#include "main/exception_report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace torotare::window {

namespace {

void ShowErrorBox(const std::string& title, const std::string& text) {
  // The window the user was working in gets the keyboard back after OK, as
  // the owner of a message box does; Qt leaves no window active otherwise.
  QWidget* active = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
  // Asked for after the event that failed has been handled: asked for at
  // once, the activation is lost while the closed box goes away.
  if (active)
    QMetaObject::invokeMethod(active, [active] {
      if (active->isVisible())
        active->activateWindow();
    }, Qt::QueuedConnection);
}

void Show(const std::string& title, const std::string& text) noexcept {
  try {
    ShowErrorBox(title, text);
  } catch (...) {
    // Nothing is left that could show it: the terminal is the last resort.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  }
}

} // namespace

std::string ApplicationTitleFor(std::string_view programPath) {
  const auto slash = programPath.find_last_of('/');
  QString name = QString::fromUtf8(programPath.substr(slash == std::string_view::npos ? 0 : slash + 1));
  name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
  if (name.isEmpty())
    return {};
  return (name.left(1) + name.mid(1).toLower()).toStdString();
}

std::string ApplicationTitle() {
  return ApplicationTitleFor(QCoreApplication::applicationFilePath().toStdString());
}

std::string WithFullStop(std::string text) {
  // UTF-8 keeps every byte of a character above U+007F at 0x80 or higher, so
  // the last byte alone tells whether the last character lies above ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
    text += '.';
  return text;
}

std::string ReportText(const Exception& exception) {
  const Exception* innermost = &exception;
  while (innermost->InnerException)
    innermost = innermost->InnerException.get();
  const std::string& inner = innermost->GetMessage();
  return WithFullStop(inner.empty() ? exception.GetMessage() : inner);
}

void ShowException(const Exception& exception) { Show(ApplicationTitle(), ReportText(exception)); }

void ShowCurrentException() {
  try {
    throw;
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(e.what()));
  } catch (...) {
    ShowException(Exception(""));
  }
}

void ShowErrorMessage(const std::string& text) { Show("Error", text); }

} // namespace torotare::window
