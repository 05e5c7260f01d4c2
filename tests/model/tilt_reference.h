#pragma once

// An independent computation of a tilted tank, for the tests: the cavity's
// floor straight from the corner ellipses' equations, and the volume as a
// plain two-dimensional sum over columns, none of it from the model's code.

#include "model/profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torotare::testing {

inline constexpr double ReferencePi = std::numbers::pi;

inline double Radians(double degrees) { return degrees * ReferencePi / 180; }

// The floor's height at radius ρ: on the outer corner ellipse
// ((ρ − (R − b_o))/b_o)² + ((z − c)/c)² = 1 below its centre, on the inner one
// mirrored, flat between.
inline double ReferenceFloor(const TCavityProfile& p, double rho) {
  const double c = p.OuterCornerHeight;
  const double outerCentre = p.OuterRadius - p.OuterCornerWidth, innerCentre = p.InnerRadius + p.InnerCornerWidth;
  double u = 0;
  if (p.OuterCornerWidth > 0 && rho > outerCentre)
    u = (rho - outerCentre) / p.OuterCornerWidth;
  else if (p.InnerCornerWidth > 0 && rho < innerCentre)
    u = (innerCentre - rho) / p.InnerCornerWidth;
  u = std::min(u, 1.0);
  return c - c * std::sqrt(1 - u * u);
}

inline double ReferenceRoof(const TCavityProfile& p, double rho) { return p.Height - ReferenceFloor(p, rho); }

// ∫∫ clamp(z_surface − floor, 0, roof − floor) ρ dρ dφ by the midpoint rule on
// an n × n grid. The surface z = h + tan θ·(ρ·cos ψ − ρ_g·cos t), ψ = φ − t, is
// symmetric about the low side, so ψ runs over a half-turn and counts twice.
// ρ = r + (R − r)·(1 − cos πu)/2 crowds the columns toward the walls, where the
// corner arcs stand vertical and the floor has square-root ends, so that the
// rule sees a smooth integrand in u.
inline double MidpointTiltedVolume(const TCavityProfile& p, double tiltDeg, double towardDeg, double gaugeRadius,
                                   double level, int n) {
  const double T = std::tan(Radians(tiltDeg));
  const double axisHeight = level - T * gaugeRadius * std::cos(Radians(towardDeg));
  const double r = p.InnerRadius, width = p.OuterRadius - p.InnerRadius;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double u = (i + 0.5) / n;
    const double rho = r + width * (1 - std::cos(ReferencePi * u)) / 2;
    const double dRho = width * ReferencePi / 2 * std::sin(ReferencePi * u) / n;
    const double floor = ReferenceFloor(p, rho), column = ReferenceRoof(p, rho) - floor;
    double wet = 0;
    for (int j = 0; j < n; ++j) {
      const double psi = (j + 0.5) * ReferencePi / n;
      wet += std::clamp(axisHeight + T * rho * std::cos(psi) - floor, 0.0, column);
    }
    sum += wet * (2 * ReferencePi / n) * rho * dRho;
  }
  return sum;
}

// The midpoint sums at n and 2n extrapolated (Richardson): their error falls as
// 1/n² (8.3 and 2.1 mm³ at n = 1000 and 2000 on the default tank), and the
// extrapolation from n = 400 stays within about 2.5 mm³ of the exact integral
// over the corner shapes, tilts and levels of the tests.
inline double ReferenceTiltedVolume(const TCavityProfile& p, double tiltDeg, double towardDeg, double gaugeRadius,
                                    double level, int n = 400) {
  const double coarse = MidpointTiltedVolume(p, tiltDeg, towardDeg, gaugeRadius, level, n);
  const double fine = MidpointTiltedVolume(p, tiltDeg, towardDeg, gaugeRadius, level, 2 * n);
  return (4 * fine - coarse) / 3;
}

// Tolerance of a comparison with ReferenceTiltedVolume, mm³: the reference's
// own error with room to spare, a two-hundredth of the millilitre the model
// promises.
inline constexpr double ReferenceToleranceMm3 = 5;

} // namespace torotare::testing
