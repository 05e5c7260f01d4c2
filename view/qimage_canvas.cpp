#include "view/qimage_canvas.h"

#include "view/cross_section.h"
#include "view/elliptic_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace torotare::view {

namespace {

__extension__ typedef __int128 Int128;

constexpr QRgb PenColor = 0xFF000000;
constexpr double TwoPi = 2 * std::numbers::pi;

// TColor keeps red in the low byte.
QRgb ToQRgb(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

bool IsPaintable(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// Rounds num / den to the nearest integer, halves upward; den > 0.
long long RoundedQuotient(Int128 num, Int128 den) {
  const Int128 twice = 2 * num + den;
  Int128 q = twice / (2 * den);
  if (twice % (2 * den) < 0)
    --q;
  return static_cast<long long>(q);
}

struct TPixel {
  long long X, Y;
  bool operator==(const TPixel&) const = default;
};

long long Chebyshev(const TPixel& a, const TPixel& b) {
  return std::max(std::llabs(a.X - b.X), std::llabs(a.Y - b.Y));
}

TPixel Round(TPoint p) {
  return {static_cast<long long>(std::floor(p.X + 0.5)),
          static_cast<long long>(std::floor(p.Y + 0.5))};
}

// The rectangle's pixels run from its lower edge to the one before its upper
// edge, so the ellipse's centre and semi-axis lie half a pixel inside the
// geometric ones. An empty extent is taken as a single row or column.
void FitAxis(long long edge1, long long edge2, double& centre, double& semiAxis) {
  const long long low = std::min(edge1, edge2);
  const long long extent = std::max(edge1, edge2) - low;
  semiAxis = extent == 0 ? 0.0 : (extent - 1) / 2.0;
  centre = low + semiAxis;
}

// Spans of the parameter, relative to `start`, in which the arc lies inside
// `box`. Between two crossings of the box's edge lines the arc stays on one
// side of all of them, so one point tells for the whole span.
std::vector<std::pair<double, double>> VisibleSpans(const TEllipse& e, double start, double sweep,
                                                    double xMin, double yMin, double xMax,
                                                    double yMax) {
  std::vector<double> cuts{0.0, sweep};
  const auto cut = [&](double t) {
    double relative = std::fmod(t - start, TwoPi);
    if (relative < 0)
      relative += TwoPi;
    if (relative > 0 && relative < sweep)
      cuts.push_back(relative);
  };
  if (e.A > 0)
    for (double x : {xMin, xMax}) {
      const double c = (x - e.Cx) / e.A;
      if (std::fabs(c) <= 1) {
        cut(std::acos(c));
        cut(-std::acos(c));
      }
    }
  if (e.B > 0)
    for (double y : {yMin, yMax}) {
      const double s = (e.Cy - y) / e.B;
      if (std::fabs(s) <= 1) {
        cut(std::asin(s));
        cut(std::numbers::pi - std::asin(s));
      }
    }
  std::sort(cuts.begin(), cuts.end());

  std::vector<std::pair<double, double>> spans;
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const TPoint mid = e.At(start + (cuts[i - 1] + cuts[i]) / 2);
    const bool inside = mid.X >= xMin && mid.X <= xMax && mid.Y >= yMin && mid.Y <= yMax;
    if (!inside)
      continue;
    if (!spans.empty() && spans.back().second == cuts[i - 1])
      spans.back().second = cuts[i];
    else
      spans.emplace_back(cuts[i - 1], cuts[i]);
  }
  return spans;
}

// The pixels along the arc from start + from to start + to, each one a
// neighbour of the one before, without the corner pixels that would make the
// outline two pixels thick where it turns.
std::vector<TPixel> TracePixels(const TEllipse& e, double start, double from, double to) {
  std::vector<TPixel> pixels;
  const auto add = [&pixels](TPixel p) {
    if (!pixels.empty() && pixels.back() == p)
      return;
    pixels.push_back(p);
    while (pixels.size() >= 3) {
      const std::size_t n = pixels.size();
      const long long gap = Chebyshev(pixels[n - 3], pixels[n - 1]);
      if (gap == 1)
        pixels.erase(pixels.end() - 2);
      else if (gap == 0) // stepped out and back: keep the first visit only
        pixels.resize(n - 2);
      else
        break;
    }
  };

  // Steps of at most three quarters of a pixel in either direction keep the
  // rounded points neighbours; the step adapts because the speed along an
  // eccentric ellipse changes by orders of magnitude.
  double t = from;
  TPoint p = e.At(start + t);
  add(Round(p));
  // A point ellipse takes a single, infinite step.
  double step = 0.5 / std::max(e.A, e.B);
  while (t < to) {
    const double next = std::min(t + step, to);
    const TPoint q = e.At(start + next);
    const double travel = std::max(std::fabs(q.X - p.X), std::fabs(q.Y - p.Y));
    if (travel > 0.75 && step > 1e-15 * (std::fabs(start + t) + 1)) {
      step /= 2;
      continue;
    }
    add(Round(q));
    t = next;
    p = q;
    if (travel < 0.25)
      step *= 2;
  }
  return pixels;
}

} // namespace

QImage MakePictureImage() {
  QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TQImageCanvas::TQImageCanvas(QImage& image) : Image(image), Brush(ToQRgb(TColor::White)) {
  if (!Image.isNull() && !IsPaintable(Image.format()))
    Image.convertTo(QImage::Format_RGB32);
}

void TQImageCanvas::SetBrushColor(TColor color) { Brush = ToQRgb(color); }

TRect TQImageCanvas::ClipRect() const { return {0, 0, Image.width(), Image.height()}; }

void TQImageCanvas::FillRect(const TRect& rect) {
  const int left = std::max(rect.Left, 0);
  const int top = std::max(rect.Top, 0);
  const int right = std::min(rect.Right, Image.width());
  const int bottom = std::min(rect.Bottom, Image.height());
  if (left >= right) // inverted or beyond the image
    return;
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(Image.scanLine(y));
    std::fill(row + left, row + right, Brush);
  }
}

void TQImageCanvas::Plot(long long x, long long y) {
  if (x < 0 || y < 0 || x >= Image.width() || y >= Image.height())
    return;
  reinterpret_cast<QRgb*>(Image.scanLine(static_cast<int>(y)))[x] = PenColor;
}

void TQImageCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  // A rectangle empty both ways holds no curve.
  if (X1 == X2 && Y1 == Y2)
    return;
  TEllipse e{};
  FitAxis(X1, X2, e.Cx, e.A);
  FitAxis(Y1, Y2, e.Cy, e.B);

  for (const auto& [start, sweep] : PiecesOneWay(e, SpanBetweenRays(e, X3, Y3, X4, Y4))) {
    // A margin of two pixels keeps the clipped ends of the trace continuous.
    const auto spans = VisibleSpans(e, start, sweep, -2.0, -2.0, Image.width() + 1.0,
                                    Image.height() + 1.0);
    for (const auto& [from, to] : spans)
      for (const TPixel& p : TracePixels(e, start, from, to))
        Plot(p.X, p.Y);
  }
}

void TQImageCanvas::MoveTo(int X, int Y) {
  PenX = X;
  PenY = Y;
}

void TQImageCanvas::LineTo(int X, int Y) {
  const long long x0 = PenX, y0 = PenY;
  const long long dx = static_cast<long long>(X) - x0;
  const long long dy = static_cast<long long>(Y) - y0;
  PenX = X;
  PenY = Y;

  // Step i of n moves one pixel along the major axis; the minor coordinate is
  // the nearest to the true line. Only the steps that land inside the image
  // are visited, so lines from far outside cost no more than short ones.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (n == 0)
    return;
  const long long major0 = xMajor ? x0 : y0;
  const long long minor0 = xMajor ? y0 : x0;
  const long long minorDelta = xMajor ? dy : dx;
  const long long direction = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const long long limit = xMajor ? Image.width() : Image.height();

  // The end point, step n, is not painted.
  long long first = 0, last = n - 1;
  if (direction > 0) {
    first = std::max(first, -major0);
    last = std::min(last, limit - 1 - major0);
  } else {
    first = std::max(first, major0 - (limit - 1));
    last = std::min(last, major0);
  }
  for (long long i = first; i <= last; ++i) {
    const long long major = major0 + direction * i;
    const long long minor = minor0 + RoundedQuotient(Int128(i) * minorDelta, n);
    if (xMajor)
      Plot(major, minor);
    else
      Plot(minor, major);
  }
}

} // namespace torotare::view
