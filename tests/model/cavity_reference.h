#pragma once

// An independent computation of the level tank's cavity, for the tests: the
// tank as its drawing describes it and the volume up to a level by
// quadrature of the horizontal section's area, π·(R(z)² − r(z)²), from the
// drawing's geometry alone: walls, floor and roof one thickness thick,
// quarter-ellipse corners whose widths share the cavity's width by the shape
// slider and whose height is (1 − fullness)·H/2. Nothing of the model's
// closed form (no arcsine) takes part.

#include <algorithm>
#include <array>
#include <cmath>

namespace torotare::testing {

struct TDrawing {
  long double Outer = 600, Inner = 160, Height = 202, Wall = 2.5;
  long double Shape = 0.385, Fullness = 0.4;
};

struct TCavity {
  long double R, r, H, OuterWidth, InnerWidth, C;

  explicit TCavity(const TDrawing& d)
      : R(d.Outer / 2 - d.Wall), r(d.Inner / 2 + d.Wall), H(d.Height - 2 * d.Wall), C((1 - d.Fullness) * H / 2) {
    const long double w = R - r;
    OuterWidth = d.Shape < 0.5L ? d.Shape * w : (1 - d.Shape) * w;
    InnerWidth = (1 - d.Shape) * w;
  }

  long double Area(long double z) const {
    long double y = 0; // height from the corner ellipses' centres
    if (z < C)
      y = C - z;
    else if (z > H - C)
      y = z - (H - C);
    const long double t = C > 0 ? std::min(y / C, 1.0L) : 0;
    const long double arc = sqrtl(1 - t * t);
    const long double outer = R - OuterWidth + OuterWidth * arc, inner = r + InnerWidth - InnerWidth * arc;
    return M_PIl * (outer * outer - inner * inner);
  }
};

// The 12-point Gauss–Legendre rule on [−1, 1], its nodes found by Newton's
// method on the Legendre polynomial.
struct TGaussRule {
  static constexpr int N = 12;
  std::array<double, N> Nodes{}, Weights{};
  TGaussRule() {
    for (int i = 0; i < N; ++i) {
      long double x = cosl(M_PIl * (i + 0.75L) / (N + 0.5L)), derivative = 0;
      for (int step = 0; step < 100; ++step) {
        long double p0 = 1, p1 = x;
        for (int k = 2; k <= N; ++k) {
          const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        derivative = N * (x * p1 - p0) / (x * x - 1);
        const long double dx = p1 / derivative;
        x -= dx;
        if (fabsl(dx) < 1e-19L)
          break;
      }
      Nodes[i] = static_cast<double>(x);
      Weights[i] = static_cast<double>(2 / ((1 - x * x) * derivative * derivative));
    }
  }
  template <class F>
  double Integral(F&& f, double a, double b) const {
    double sum = 0;
    for (int i = 0; i < N; ++i)
      sum += Weights[i] * f((a + b) / 2 + (b - a) / 2 * Nodes[i]);
    return sum * (b - a) / 2;
  }
};

// mm³ up to `level` above the floor (the full cavity at or above its
// height), in doubles, fast enough for a Monte Carlo of 100,000 tanks a row.
// The corner zones are integrated over the ellipse's angle, z = c·(1 − cos θ)
// at the bottom and z = H − c + c·sin φ at the top, where the section's
// square root is smooth, so 12 points hold each zone to some 10⁻¹² of its
// volume; between them the section is one area.
inline double GaussVolume(const TDrawing& drawing, double level) {
  static const TGaussRule rule;
  const TCavity cavity(drawing);
  const double H = static_cast<double>(cavity.H), c = static_cast<double>(cavity.C);
  const auto area = [&](double z) { return static_cast<double>(cavity.Area(z)); };
  const double top = std::min(level, H);
  if (top <= 0)
    return 0;
  double volume = 0;
  const double bottomEnd = std::min(top, c);
  if (bottomEnd > 0)
    volume += rule.Integral([&](double q) { return area(c - c * std::cos(q)) * c * std::sin(q); }, 0,
                            std::acos(1 - bottomEnd / c));
  if (top > c)
    volume += area(H / 2) * (std::min(top, H - c) - c);
  if (top > H - c && c > 0)
    volume += rule.Integral([&](double q) { return area(H - c + c * std::sin(q)) * c * std::cos(q); }, 0,
                            std::asin(std::min((top - (H - c)) / c, 1.0)));
  return volume;
}

} // namespace torotare::testing
