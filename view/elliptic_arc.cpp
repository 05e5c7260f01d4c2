#include "view/elliptic_arc.h"

#include <cmath>
#include <numbers>

namespace torotare::view {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2 * Pi;

// The parameters at which the ray from the centre through (x, y) meets the
// ellipse: one, or two for a point inside a flat ellipse's segment.
struct TRayParameters {
  double T[2] = {0, 0};
  int Count = 1;

  bool operator==(const TRayParameters&) const = default;
};

TRayParameters ParametersOfRay(const TEllipse& e, double x, double y) {
  const double dx = x - e.Cx;
  const double up = e.Cy - y;
  if (e.B == 0 && e.A > 0 && up == 0 && std::fabs(dx) < e.A) {
    const double t = std::acos(dx / e.A);
    return {{t, -t}, 2};
  }
  if (e.A == 0 && e.B > 0 && dx == 0 && std::fabs(up) < e.B) {
    const double t = std::asin(up / e.B);
    return {{t, Pi - t}, 2};
  }
  // Scaled to a circle, the ray's angle is the parameter. A ray with no
  // direction, or one off a flat ellipse's line, falls back on its own angle,
  // which for a flat ellipse picks its centre or an end, as the rays of an
  // ever flatter ellipse do.
  const double u = dx * e.B;
  const double v = up * e.A;
  if (u == 0 && v == 0)
    return {{std::atan2(up, dx), 0}, 1};
  return {{std::atan2(v, u), 0}, 1};
}

// Counterclockwise from `start` to `end`: more than 0, at most a full turn.
double SweepBetween(double start, double end) {
  double sweep = end - start;
  if (sweep <= 0)
    sweep += TwoPi;
  if (sweep <= 0) // the same ray twice: the whole ellipse
    sweep = TwoPi;
  return sweep;
}

} // namespace

TPoint TEllipse::At(double t) const { return {Cx + A * std::cos(t), Cy - B * std::sin(t)}; }

TArcSpan SpanBetweenRays(const TEllipse& ellipse, double x3, double y3, double x4, double y4) {
  const TRayParameters from = ParametersOfRay(ellipse, x3, y3);
  const TRayParameters to = ParametersOfRay(ellipse, x4, y4);
  if (from == to)
    return {from.T[0], TwoPi};
  TArcSpan best{from.T[0], SweepBetween(from.T[0], to.T[0])};
  for (int i = 0; i < from.Count; ++i)
    for (int j = 0; j < to.Count; ++j) {
      const double sweep = SweepBetween(from.T[i], to.T[j]);
      if (sweep < best.Sweep)
        best = {from.T[i], sweep};
    }
  return best;
}

std::vector<TArcSpan> PiecesOneWay(const TEllipse& ellipse, const TArcSpan& span) {
  if (!ellipse.IsFlat())
    return {span};
  // A segment along x turns back at t = kπ, one along y at t = π/2 + kπ.
  const double phase = ellipse.B == 0 ? 0.0 : Pi / 2;
  const double end = span.Start + span.Sweep;
  std::vector<TArcSpan> pieces;
  double from = span.Start;
  for (double k = std::floor((span.Start - phase) / Pi) + 1;; ++k) {
    const double turn = phase + k * Pi;
    if (!(turn < end))
      break;
    if (turn > from) {
      pieces.push_back({from, turn - from});
      from = turn;
    }
  }
  pieces.push_back({from, end - from});
  return pieces;
}

} // namespace torotare::view
