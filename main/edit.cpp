#include "main/edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace torotare::window {

bool IsRefusedTyping(const QString& text) {
  for (QChar c : text)
    if (c.isPrint() && !(c >= u'0' && c <= u'9'))
      return true;
  return false;
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event) {
  // Shortcuts such as Ctrl+V carry control characters, so pasting still works.
  if (DigitsOnly && IsRefusedTyping(event->text())) {
    event->ignore();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (DigitsOnly && IsRefusedTyping(event->commitString())) {
    QString digits;
    for (QChar c : event->commitString())
      if (c >= u'0' && c <= u'9')
        digits += c;
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(digits, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

} // namespace torotare::window
