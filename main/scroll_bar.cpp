#include "main/scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

#include <optional>

namespace torotare::window {

namespace {

std::optional<QAbstractSlider::SliderAction> ActionForKey(int key) {
  switch (key) {
  case Qt::Key_Right:
  case Qt::Key_Down:
    return QAbstractSlider::SliderSingleStepAdd;
  case Qt::Key_Left:
  case Qt::Key_Up:
    return QAbstractSlider::SliderSingleStepSub;
  case Qt::Key_PageDown:
    return QAbstractSlider::SliderPageStepAdd;
  case Qt::Key_PageUp:
    return QAbstractSlider::SliderPageStepSub;
  case Qt::Key_Home:
    return QAbstractSlider::SliderToMinimum;
  case Qt::Key_End:
    return QAbstractSlider::SliderToMaximum;
  default:
    return std::nullopt;
  }
}

} // namespace

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(parent) {}

bool TScrollBar::event(QEvent* event) {
  // Qt tells every widget of a window that a modal window now blocks it,
  // synchronously as the modal window shows, before its event loop runs and
  // before the repeat timer can fire under it.
  if (event->type() == QEvent::WindowBlocked)
    EndMouseTracking();
  return QScrollBar::event(event);
}

void TScrollBar::keyPressEvent(QKeyEvent* event) {
  // QScrollBar inverts its controls so that the wheel scrolls content the
  // usual way, and Qt's sliders read Left and Right through that same
  // inversion: a horizontal bar would step backwards. The keys are mapped
  // here instead.
  if (const auto action = ActionForKey(event->key())) {
    triggerAction(*action);
    event->accept();
    return;
  }
  QScrollBar::keyPressEvent(event);
}

void TScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus())
    return;
  QStyleOptionSlider bar;
  initStyleOption(&bar);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  // Just inside the thumb's edge, which stays as the style draws it.
  constexpr int Inset = 2;
  focus.rect = style()
                   ->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this)
                   .adjusted(Inset, Inset, -Inset, -Inset);
  focus.backgroundColor = palette().color(QPalette::Button);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TScrollBar::EndMouseTracking() {
  // The release that the bar will never receive: it stops the repeat timer,
  // lets go of the thumb at its current position and redraws the pressed
  // part raised. Without a press in progress it does nothing.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), mapToGlobal(QPointF()), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  mouseReleaseEvent(&release);
}

} // namespace torotare::window
