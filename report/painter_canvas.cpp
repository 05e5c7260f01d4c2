#include "report/painter_canvas.h"

#include "view/elliptic_arc.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace torotare::report {

namespace {

// TColor keeps red in the low byte.
QColor ToQColor(view::TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
          static_cast<int>((value >> 16) & 0xFF)};
}

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

} // namespace

TPainterCanvas::TPainterCanvas(QPainter& painter, QPointF origin, QRectF clip)
    : Painter(painter), Origin(origin), Clip(clip) {
  Painter.save();
  Painter.setClipRect(Clip, Qt::IntersectClip);
  Painter.setBrush(Qt::NoBrush);
}

TPainterCanvas::~TPainterCanvas() { Painter.restore(); }

void TPainterCanvas::SetBrushColor(view::TColor color) { Brush = color; }

view::TRect TPainterCanvas::ClipRect() const {
  return {static_cast<int>(std::floor(Clip.left() - Origin.x())), static_cast<int>(std::floor(Clip.top() - Origin.y())),
          static_cast<int>(std::ceil(Clip.right() - Origin.x())),
          static_cast<int>(std::ceil(Clip.bottom() - Origin.y()))};
}

void TPainterCanvas::FillRect(const view::TRect& rect) {
  if (rect.Left >= rect.Right || rect.Top >= rect.Bottom)
    return;
  Painter.fillRect(QRectF(At(rect.Left, rect.Top), At(rect.Right, rect.Bottom)), ToQColor(Brush));
}

void TPainterCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  if (X1 == X2 && Y1 == Y2)
    return;
  // The ellipse of the rectangle itself: a vector path has no pixels to fit.
  const view::TEllipse ellipse{(static_cast<double>(X1) + X2) / 2, (static_cast<double>(Y1) + Y2) / 2,
                               std::fabs(static_cast<double>(X2) - X1) / 2,
                               std::fabs(static_cast<double>(Y2) - Y1) / 2};
  const view::TArcSpan span = view::SpanBetweenRays(ellipse, X3, Y3, X4, Y4);

  QPainterPath path;
  if (ellipse.IsFlat()) {
    // Qt's arc of a rectangle with no height is not promised to follow the
    // segment; its straight pieces are exact.
    path.moveTo(At(ellipse.At(span.Start)));
    for (const view::TArcSpan& piece : view::PiecesOneWay(ellipse, span))
      path.lineTo(At(ellipse.At(piece.Start + piece.Sweep)));
  } else {
    // Qt's arc angles are the ellipse's parameter, not the rays' own angles.
    const QRectF box = QRectF(At(X1, Y1), At(X2, Y2)).normalized();
    path.arcMoveTo(box, span.Start * DegreesPerRadian);
    path.arcTo(box, span.Start * DegreesPerRadian, span.Sweep * DegreesPerRadian);
  }
  Painter.drawPath(path);
}

void TPainterCanvas::MoveTo(int X, int Y) {
  PenX = X;
  PenY = Y;
}

void TPainterCanvas::LineTo(int X, int Y) {
  Painter.drawLine(At(PenX, PenY), At(X, Y));
  PenX = X;
  PenY = Y;
}

} // namespace torotare::report
