#include "report/painter_canvas.h"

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

// The parameter t of x = Cx + A cos t, y = Cy − B sin t at which the ray from
// the centre through (x, y) meets the ellipse: Qt's arc angles are this
// parameter, not the ray's own angle, which differs on an ellipse. A ray with
// no direction, or a flattened ellipse, falls back on the ray's angle.
double ParameterOfRay(double cx, double cy, double a, double b, double x, double y) {
  const double dx = x - cx;
  const double up = cy - y;
  const double u = dx * b;
  const double v = up * a;
  if (u == 0 && v == 0)
    return std::atan2(up, dx);
  return std::atan2(v, u);
}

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
  const QRectF box = QRectF(At(X1, Y1), At(X2, Y2)).normalized();
  const double cx = (static_cast<double>(X1) + X2) / 2;
  const double cy = (static_cast<double>(Y1) + Y2) / 2;
  const double a = std::fabs(static_cast<double>(X2) - X1) / 2;
  const double b = std::fabs(static_cast<double>(Y2) - Y1) / 2;
  const double start = ParameterOfRay(cx, cy, a, b, X3, Y3);
  double sweep = ParameterOfRay(cx, cy, a, b, X4, Y4) - start;
  if (sweep <= 0) // counterclockwise on screen, and the same ray twice is the whole ellipse
    sweep += 2 * std::numbers::pi;

  QPainterPath path;
  path.arcMoveTo(box, start * DegreesPerRadian);
  path.arcTo(box, start * DegreesPerRadian, sweep * DegreesPerRadian);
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
