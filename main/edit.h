#pragma once

#include <QLineEdit>

namespace torotare::window {

// A one-line edit field. With NumbersOnly set it refuses typed characters
// other than the digits 0 to 9, while pasted text and text that the program
// sets pass unfiltered: a validator would not do, since it also vets pastes
// and refuses the total in the user's notation.
class TEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(bool NumbersOnly READ NumbersOnly WRITE SetNumbersOnly)

public:
  explicit TEdit(QWidget* parent = nullptr);

  bool NumbersOnly() const { return DigitsOnly; }
  void SetNumbersOnly(bool numbersOnly) { DigitsOnly = numbersOnly; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

private:
  bool DigitsOnly = false;
};

// True for text that a digits-only field refuses when typed: any printable
// character other than 0 to 9. Control characters (Backspace, Ctrl+V) pass.
bool IsRefusedTyping(const QString& text);

} // namespace torotare::window
