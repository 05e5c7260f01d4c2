#pragma once

// An independent computation of a level tank's volume, for the tests: the
// section's area straight from the corner ellipses' equations, integrated by
// Gauss–Legendre rules over the ellipse's angle in the corner zones (where
// the wall's square root becomes a sine) and over the level along the
// straight walls; none of it from the model's code.

#include "model/profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace torotare::testing {

// Nodes and weights of the n-point Gauss–Legendre rule on [0, 1], by
// Newton's method on the Legendre polynomial.
struct TGaussRule {
  std::vector<long double> Nodes;
  std::vector<long double> Weights;
};

inline TGaussRule GaussLegendre(int n) {
  TGaussRule rule;
  for (int i = 1; i <= n; ++i) {
    long double x = std::cos(std::numbers::pi_v<long double> * (i - 0.25L) / (n + 0.5L)), derivative = 0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      long double p0 = 1, p1 = x;
      for (int k = 2; k <= n; ++k) {
        const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (x * p1 - p0) / (x * x - 1);
      const long double step = p1 / derivative;
      x -= step;
      if (std::fabs(step) < 1e-19L)
        break;
    }
    rule.Nodes.push_back((1 - x) / 2);
    rule.Weights.push_back(1 / ((1 - x * x) * derivative * derivative));
  }
  return rule;
}

class TReferenceTank {
public:
  explicit TReferenceTank(const TCavityProfile& p) : P(p), Rule(GaussLegendre(24)) {}

  // π(R(z)² − r(z)²): the outer wall on its corner ellipse below the corner
  // height c and above H − c, straight between; the inner wall mirrored.
  long double Area(long double z) const {
    const long double c = P.OuterCornerHeight, H = P.Height;
    long double y = 0; // from the corner ellipses' centres, as a share of c
    if (c > 0 && z < c)
      y = (c - z) / c;
    else if (c > 0 && z > H - c)
      y = (z - (H - c)) / c;
    const long double arc = std::sqrt(std::max(0.0L, 1 - y * y));
    const long double outer = P.OuterRadius - P.OuterCornerWidth + P.OuterCornerWidth * arc;
    const long double inner = P.InnerRadius + P.InnerCornerWidth - P.InnerCornerWidth * arc;
    return std::numbers::pi_v<long double> * (outer * outer - inner * inner);
  }

  // mm³ below `level`.
  double Volume(double level) const {
    const long double H = P.Height, c = std::min<long double>(P.OuterCornerHeight, H / 2);
    const long double top = std::clamp<long double>(level, 0, H);
    long double volume = 0;
    if (c > 0) {
      // z = c·(1 − cos q) in the lower corners, z = H − c + c·sin q in the upper.
      volume += Integral([&](long double q) { return Area(c - c * std::cos(q)) * c * std::sin(q); }, 0,
                         std::acos(1 - std::min(top, c) / c));
      if (top > H - c)
        volume += Integral([&](long double q) { return Area(H - c + c * std::sin(q)) * c * std::cos(q); }, 0,
                           std::asin(std::min<long double>((top - (H - c)) / c, 1)));
    }
    if (top > c)
      volume += Integral([&](long double z) { return Area(z); }, c, std::min(top, H - c));
    return static_cast<double>(volume);
  }

  double Total() const { return Volume(P.Height); }

private:
  // Four panels of the rule: far below a millilitre on the tests' tanks.
  template <class F>
  long double Integral(F&& f, long double a, long double b) const {
    if (!(b > a))
      return 0;
    long double sum = 0;
    constexpr int Panels = 4;
    for (int panel = 0; panel < Panels; ++panel) {
      const long double from = a + (b - a) * panel / Panels, width = (b - a) / Panels;
      for (std::size_t i = 0; i < Rule.Nodes.size(); ++i)
        sum += Rule.Weights[i] * f(from + width * Rule.Nodes[i]) * width;
    }
    return sum;
  }

  TCavityProfile P;
  TGaussRule Rule;
};

// The reference volume at levels 0, h, 2h, … up to the height (the last at
// the height itself): a device's error is measured against these.
struct TReferenceCurve {
  std::vector<double> Levels;
  std::vector<double> Volumes;
};

inline TReferenceCurve ReferenceCurve(const TCavityProfile& p, int steps) {
  const TReferenceTank tank(p);
  TReferenceCurve curve;
  for (int k = 0; k <= steps; ++k) {
    curve.Levels.push_back(k == steps ? p.Height : p.Height * k / steps);
    curve.Volumes.push_back(tank.Volume(curve.Levels.back()));
  }
  return curve;
}

} // namespace torotare::testing
