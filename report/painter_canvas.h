#pragma once

#include "view/canvas.h"
#include "view/elliptic_arc.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace torotare::report {

// The cross-section's canvas on any QPainter (a PDF page, a printer, an
// image), so that the certificate draws the tank through the same code as the
// window. Canvas coordinates are the painter's device units counted from
// `origin`; the drawing is clipped to `clip` (device units), which is also the
// rectangle the drawing clears. Lines use the painter's pen; arcs and lines
// are vector paths, so a PDF keeps them exact at any zoom.
class TPainterCanvas final : public view::TCanvas {
public:
  TPainterCanvas(QPainter& painter, QPointF origin, QRectF clip);
  ~TPainterCanvas() override;

  void SetBrushColor(view::TColor color) override;
  view::TRect ClipRect() const override;
  void FillRect(const view::TRect& rect) override;
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
  void MoveTo(int X, int Y) override;
  void LineTo(int X, int Y) override;

private:
  QPointF At(double x, double y) const { return {Origin.x() + x, Origin.y() + y}; }
  QPointF At(const view::TPoint& p) const { return At(p.X, p.Y); }

  QPainter& Painter;
  QPointF Origin;
  QRectF Clip;
  view::TColor Brush = view::TColor::White;
  int PenX = 0;
  int PenY = 0;
};

} // namespace torotare::report
