#include "view/cross_section.h"

#include "model/errors.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace torotare::view {

namespace {

constexpr long double TwoPow63 = 9223372036854775808.0L;

// A double that came out infinite from finite operands overflowed on its way
// into 64 bits.
void CheckRounding(long double exact, double rounded) {
  if (std::isinf(rounded) && std::isfinite(exact))
    throw EOverflow();
}

// The pixel of a length: the length's whole expression, already evaluated in
// extended precision, is rounded to a double, scaled in extended precision,
// rounded to a double again and truncated toward zero.
std::int64_t ToPixel(long double mm, double scale) {
  const double length = static_cast<double>(mm);
  CheckRounding(mm, length);
  const long double product = static_cast<long double>(scale) * length;
  const double scaled = static_cast<double>(product);
  CheckRounding(product, scaled);
  // Also catches NaN, which fails every comparison.
  if (!(std::fabs(static_cast<long double>(scaled)) < TwoPow63))
    throw EInvalidOp();
  return static_cast<std::int64_t>(scaled);
}

bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

int ClampToInt(std::int64_t value) {
  if (value < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  if (value > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The coordinates of one canvas call, converted one by one, left to right.
template <std::size_t N>
std::array<std::int64_t, N> ToPixels(const std::array<long double, N>& lengths, double scale) {
  std::array<std::int64_t, N> pixels{};
  for (std::size_t i = 0; i < N; ++i)
    pixels[i] = ToPixel(lengths[i], scale);
  return pixels;
}

// An arc whose rectangle or rays leave the 32-bit range is left out: pulled
// back into range it would be a different ellipse.
void DrawArc(TCanvas& canvas, double scale, const std::array<long double, 8>& lengths) {
  const auto p = ToPixels(lengths, scale);
  for (std::int64_t v : p)
    if (!FitsInt(v))
      return;
  canvas.Arc(static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]),
             static_cast<int>(p[3]), static_cast<int>(p[4]), static_cast<int>(p[5]),
             static_cast<int>(p[6]), static_cast<int>(p[7]));
}

// Every line of the outline lies along one row or one column, so pulling its
// ends back into the 32-bit range keeps each pixel that a picture can show.
void DrawLine(TCanvas& canvas, double scale, const std::array<long double, 4>& lengths) {
  const auto from = ToPixels(std::array{lengths[0], lengths[1]}, scale);
  canvas.MoveTo(ClampToInt(from[0]), ClampToInt(from[1]));
  const auto to = ToPixels(std::array{lengths[2], lengths[3]}, scale);
  canvas.LineTo(ClampToInt(to[0]), ClampToInt(to[1]));
}

} // namespace

void DrawProfile(TCanvas& canvas, const TCavityProfile& profile, double scale) {
  using LD = long double;
  const LD exactWidth = LD(profile.OuterRadius) - profile.InnerRadius;
  const double w = static_cast<double>(exactWidth);
  CheckRounding(exactWidth, w);
  const LD W = w;
  const LD H = profile.Height;
  const LD OCW = profile.OuterCornerWidth;
  const LD OCH = profile.OuterCornerHeight;
  const LD ICW = profile.InnerCornerWidth;
  const LD ICH = profile.InnerCornerHeight;

  canvas.SetBrushColor(TColor::White);
  canvas.FillRect(canvas.ClipRect());
  canvas.SetBrushColor(TColor::Black);

  // A failing conversion ends the drawing there: what came before stays drawn.
  DrawArc(canvas, scale, {0, 0, 2 * OCW, 2 * OCH, OCW, 0, 0, OCH});
  DrawArc(canvas, scale, {W - 2 * ICW, 0, W, 2 * ICH, W, ICH, W - ICW, 0});
  DrawArc(canvas, scale, {0, H - 2 * OCH, 2 * OCW, H, 0, H - OCH, OCW, H});
  DrawArc(canvas, scale, {W - 2 * ICW, H - 2 * ICH, W, H, W - ICW, H, W, H - ICH});
  DrawLine(canvas, scale, {OCW, 0, W - ICW, 0});
  DrawLine(canvas, scale, {OCW, H, W - ICW, H});
  DrawLine(canvas, scale, {0, OCH, 0, H - OCH});
  DrawLine(canvas, scale, {W, OCH, W, H - OCH});
}

double ScaleForWindowWidth(int windowWidth, int imageLeft) {
  // 330 mm of cavity fill the window right of the picture's left edge. The
  // extended value nearest 1/330, not the double: with the double some spans
  // (677 pixels among them) come out one unit lower in the last place.
  constexpr long double OneOver330 = 1.0L / 330;
  const long double span = static_cast<long double>(windowWidth) - imageLeft;
  return static_cast<double>(span * OneOver330);
}

} // namespace torotare::view
