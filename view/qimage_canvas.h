#pragma once

#include "view/canvas.h"

#include <QImage>

namespace torotare::view {

// A blank picture of the size the window shows, in the format the canvas
// paints fastest.
QImage MakePictureImage();

// Paints on an image that its owner keeps from one drawing to the next. The pen
// is black and one pixel wide, without antialiasing; everything is clipped to
// the image, and coordinates anywhere in the 32-bit range are drawn exactly as
// far as they reach into it.
//
// The pixels are set here rather than through QPainter, which gets two things
// wrong for this outline (a test beside this canvas's shows both): it draws an
// arc as Bezier curves flattened into chords, so a large arc strays from its
// ellipse by whole pixels (seven at a radius of 100,000 pixels, the corner of
// a large tank at the scale of a wide window), and its flat-cap pen leaves out
// the pixel where an arc starts, which the walls' lines need to join the arcs.
class TQImageCanvas final : public TCanvas {
public:
  // An image that is not in a 32-bit RGB format is converted once, here.
  explicit TQImageCanvas(QImage& image);

  void SetBrushColor(TColor color) override;
  TRect ClipRect() const override;
  // Right and bottom edges excluded.
  void FillRect(const TRect& rect) override;
  // The ellipse runs through the pixels of the rectangle, whose right column
  // and bottom row lie outside it; both end pixels of the arc are painted.
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
  void MoveTo(int X, int Y) override;
  void LineTo(int X, int Y) override;

private:
  void Plot(long long x, long long y);

  QImage& Image;
  QRgb Brush;
  int PenX = 0;
  int PenY = 0;
};

} // namespace torotare::view
