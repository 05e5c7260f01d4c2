#pragma once

#include <QScrollBar>

namespace torotare::window {

// The window's sliders: a scroll bar that keeps the habits of the platform's
// own scroll bar where Qt's differs.
//
// The keyboard moves it as its arrows do: Right and Down raise the position by
// the line step, Left and Up lower it, Page Down and Page Up raise and lower it
// by the page step, Home and End go to the minimum and the maximum.
//
// A modal window that opens over it (an error report raised by a change of
// its own position, a dialog) ends whatever the mouse was doing with it: the
// auto-repeat of a held arrow stops and a drag of the thumb ends where it
// stands. The button's release then goes to the modal window, never to the
// bar, which would otherwise go on stepping underneath, one report per step.
//
// With the keyboard focus it shows the style's focus frame around its thumb,
// as the platform's own scroll bar marks its thumb; Qt's scroll bars show no
// focus at all. Without the focus it looks exactly as Qt's.
class TScrollBar : public QScrollBar {
  Q_OBJECT

public:
  explicit TScrollBar(QWidget* parent = nullptr);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void EndMouseTracking();
};

} // namespace torotare::window
