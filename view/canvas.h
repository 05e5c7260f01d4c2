#pragma once

#include <cstdint>

namespace torotare::view {

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};

enum class TColor : std::uint32_t { White = 0xFFFFFF, Black = 0x000000 };

// The few drawing operations the cross-section needs, in the coordinates of
// the picture: x to the right, y downward, (0, 0) the top-left pixel.
class TCanvas {
public:
  virtual ~TCanvas() = default;
  virtual void SetBrushColor(TColor color) = 0;
  virtual TRect ClipRect() const = 0;
  virtual void FillRect(const TRect& rect) = 0;
  // Part of the ellipse inscribed in the rectangle (X1, Y1)-(X2, Y2), from the
  // ray through (X3, Y3) counterclockwise as seen on screen to the ray
  // through (X4, Y4).
  virtual void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
  virtual void MoveTo(int X, int Y) = 0;
  // Draws from the pen position to (X, Y) without painting (X, Y) itself.
  virtual void LineTo(int X, int Y) = 0;
};

} // namespace torotare::view
