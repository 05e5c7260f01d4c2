#include "model/tilted_volume.h"

#include "model/angles.h"
#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/setting_errors.h"
#include "model/volume.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

// The volume below a tilted surface (the derivation, in full in model/TILT.md).
//
// Let T = tan θ and x = ρ·cos(φ − t), the coordinate toward the low side. The
// surface is z = A + T·x with A = h − T·ρ_g·cos t, its height on the axis.
// Cut the cavity at height z: the section is the annulus r(z) ≤ ρ ≤ R(z)
// between the inner and the outer wall, and the liquid is the part of it where
// x > x₀(z) = (z − A)/T, a half-plane. So
//   V(h) = ∫₀^H [D(R(z), x₀(z)) − D(r(z), x₀(z))] dz,
// where D(ρ, x₀), the area of the disc of radius ρ beyond the chord x = x₀, is
//   0 for x₀ ≥ ρ,  π·ρ² for x₀ ≤ −ρ,  ρ²·(arccos ξ − ξ·√(1 − ξ²)), ξ = x₀/ρ, between.
// Each wall contributes ∫ D(ρ_wall(z), x₀(z)) dz, the solid it bounds cut by
// the surface, and is taken in three pieces: the lower corner arc, the straight
// wall and the upper corner arc. On an arc, with the ellipse's centre (a, z_c),
// semi-axes b and c and branch σ (+1 outer, −1 inner), the point at angle τ is
//   ρ = a + σ·b·cos τ,  z = z_c + c·sin τ,  dz = c·cos τ dτ,
// τ from −π/2 (floor) to 0 for the lower arc and 0 to π/2 (roof) for the upper.
// The angle removes the square-root ends that ρ(z) has at the floor and roof,
// where the arc turns horizontal.
//
// A piece's integrand changes its formula where the surface meets the wall on
// the low or the high side, x₀ = ±ρ: on the straight wall at z = A ∓ T·ρ, on
// an arc where z_c + c·sin τ − A = ±T·(a + σ·b·cos τ), a line against an
// ellipse: c·sin τ ∓ T·σ·b·cos τ = A − z_c ± T·a, solved as m·sin(τ + φ₀) = s.
// Between those points a piece is dry (nothing), wet (π∫ρ² dz, in closed form:
// π·c·[a²·sin τ + σ·a·b·(τ + sin τ·cos τ) + b²·(sin τ − sin³τ/3)] on an arc)
// or cut, where Gauss–Legendre takes it. At a meeting point D goes as
// (ρ ∓ x₀)^{3/2}; the substitution τ = τ₀ + Δ·(3u² − 2u³) squares the distance
// to either end, which makes the integrand analytic in u and the rule converge
// geometrically. The extremes of the line-against-ellipse function are cut
// points too, so that a surface grazing an arc is split where it grazes.
//
// At tilt 0 the level tank's VolumeAtLevel answers; past the level at which
// the surface clears the roof's highest point the total is VolumeAtLevel at
// the height, so the full tank holds the same litres at any tilt.

namespace torotare {

namespace {

constexpr double Pi = std::numbers::pi;

// Points of the rule on each cut stretch. Twelve keep every volume within
// 0.2 mm³ of a 40-point rule over eight corner shapes, tilts from 0.001 to 30
// degrees and levels across the whole range; eight points let it stray by
// 80 mm³, sixteen by 0.006 mm³.
constexpr int GaussPoints = 12;

struct TGaussRule {
  std::array<double, GaussPoints> Node{};   // on [0, 1]
  std::array<double, GaussPoints> Weight{}; // summing to 1
};

// Legendre's roots by Newton's method from the usual cosine guesses, in
// extended precision, once.
const TGaussRule& GaussRule() {
  static const TGaussRule rule = [] {
    TGaussRule r;
    constexpr int n = GaussPoints;
    for (int i = 0; i < n; ++i) {
      long double x = cosl(std::numbers::pi_v<long double> * (i + 0.75L) / (n + 0.5L));
      long double derivative = 1;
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
        if (fabsl(step) < 1e-19L)
          break;
      }
      r.Node[i] = static_cast<double>((1 - x) / 2);
      r.Weight[i] = static_cast<double>(1 / ((1 - x * x) * derivative * derivative));
    }
    return r;
  }();
  return rule;
}

// The surface in the section: liquid where x > (z − A)/T.
struct TSurface {
  double A = 0; // height on the axis
  double T = 0; // tan θ, > 0
};

// A volume and its rate of change with the surface's height, mm³ and mm².
struct TVolumeRate {
  double Volume = 0;
  double Rate = 0;

  TVolumeRate& operator+=(const TVolumeRate& other) {
    Volume += other.Volume;
    Rate += other.Rate;
    return *this;
  }
  TVolumeRate operator*(double factor) const { return {Volume * factor, Rate * factor}; }
};

// The chord's place across a disc of radius ρ, x₀/ρ, clamped to ±1 before the
// division can overflow at tilts of a hair.
double ChordPlace(const TSurface& surface, double rho, double z) {
  const double rise = z - surface.A, half = surface.T * rho;
  if (rise >= half)
    return 1;
  if (rise <= -half)
    return -1;
  return std::clamp(rise / half, -1.0, 1.0);
}

// The part of the disc of radius ρ beyond the chord at x₀ = (z − A)/T, and its
// rate as A rises: the chord's length 2·√(ρ² − x₀²) times ∂x₀/∂A = −1/T.
TVolumeRate DiscBeyond(const TSurface& surface, double rho, double z) {
  if (!(rho > 0))
    return {};
  const double xi = ChordPlace(surface, rho, z);
  const double half = std::sqrt(1 - xi * xi);
  return {rho * rho * (std::acos(xi) - xi * half), 2 * rho * half / surface.T};
}

// ∫ f over [lo, hi], with the smoothing substitution that tames (·)^{3/2} ends
// (and the rate's (·)^{1/2} ones).
template <class F>
TVolumeRate SmoothedGauss(double lo, double hi, F&& f) {
  const TGaussRule& rule = GaussRule();
  const double width = hi - lo;
  TVolumeRate sum;
  for (int i = 0; i < GaussPoints; ++i) {
    const double u = rule.Node[i];
    const double s = u * u * (3 - 2 * u);
    const double slope = 6 * u * (1 - u);
    sum += f(lo + width * s) * (rule.Weight[i] * slope);
  }
  return sum * width;
}

enum class TWet { Dry, Cut, Wet };

// Where a wall point at (ρ, z) stands against the surface: wholly above it
// along the section's chord, wholly below, or cut.
TWet WetnessAt(const TSurface& surface, double rho, double z) {
  const double rise = z - surface.A;
  if (rise >= surface.T * rho)
    return TWet::Dry;
  if (rise <= -surface.T * rho)
    return TWet::Wet;
  return TWet::Cut;
}

// The straight wall of radius ρ from z1 to z2. Its rate is exact: ∫ 2·√(ρ² −
// x₀²)/T dz is the part of the disc between the chords at the two ends,
// D(ρ, x₀(z1)) − D(ρ, x₀(z2)), which also holds where the cut band is too thin
// for the rule to resolve (a tilt of a hair).
TVolumeRate StraightPiece(const TSurface& surface, double rho, double z1, double z2) {
  if (!(z2 > z1) || !(rho > 0))
    return {};
  const auto beyond = [&](double z) {
    const double xi = ChordPlace(surface, rho, z);
    return rho * rho * (std::acos(xi) - xi * std::sqrt(1 - xi * xi));
  };
  std::array<double, 4> cuts = {z1, std::clamp(surface.A - surface.T * rho, z1, z2),
                                std::clamp(surface.A + surface.T * rho, z1, z2), z2};
  TVolumeRate sum;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double lo = cuts[i], hi = cuts[i + 1];
    if (!(hi > lo))
      continue;
    switch (WetnessAt(surface, rho, lo + (hi - lo) / 2)) {
    case TWet::Dry:
      break;
    case TWet::Wet:
      sum.Volume += Pi * rho * rho * (hi - lo);
      break;
    case TWet::Cut:
      sum.Volume += SmoothedGauss(lo, hi, [&](double z) { return DiscBeyond(surface, rho, z); }).Volume;
      break;
    }
  }
  sum.Rate = beyond(z1) - beyond(z2);
  return sum;
}

// A quarter of a corner ellipse, τ from TauLow to TauHigh (see above).
struct TCornerArc {
  double CentreRadius = 0; // a
  double SemiAxisX = 0;    // b
  double Branch = 1;       // σ
  double CentreZ = 0;      // z_c
  double SemiAxisZ = 0;    // c
  double TauLow = 0;
  double TauHigh = 0;
};

// π∫ρ² dz along the arc up to τ, less a constant.
double ArcSolid(const TCornerArc& arc, double tau) {
  const double a = arc.CentreRadius, b = arc.SemiAxisX, s = std::sin(tau), c = std::cos(tau);
  return Pi * arc.SemiAxisZ * (a * a * s + arc.Branch * a * b * (tau + s * c) + b * b * (s - s * s * s / 3));
}

TVolumeRate CornerPiece(const TSurface& surface, const TCornerArc& arc) {
  if (!(arc.SemiAxisZ > 0))
    return {};
  const double a = arc.CentreRadius, b = arc.SemiAxisX, c = arc.SemiAxisZ, T = surface.T;
  std::array<double, 16> cuts{};
  std::size_t count = 0;
  cuts[count++] = arc.TauLow;
  const auto add = [&](double tau) {
    for (double turn : {-2 * Pi, 0.0, 2 * Pi}) {
      const double t = tau + turn;
      if (t > arc.TauLow && t < arc.TauHigh && count + 1 < cuts.size())
        cuts[count++] = t;
    }
  };
  for (double side : {1.0, -1.0}) {
    // c·sin τ + q·cos τ = s, as m·sin(τ + φ₀) = s.
    const double q = -side * T * arc.Branch * b;
    const double s = surface.A - arc.CentreZ + side * T * a;
    const double m = std::hypot(c, q), phase = std::atan2(q, c);
    add(Pi / 2 - phase);
    add(-Pi / 2 - phase);
    if (std::fabs(s) < m) {
      const double root = std::asin(s / m);
      add(root - phase);
      add(Pi - root - phase);
    }
  }
  std::sort(cuts.begin() + 1, cuts.begin() + count);
  cuts[count++] = arc.TauHigh;

  TVolumeRate sum;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double lo = cuts[i], hi = cuts[i + 1];
    if (!(hi > lo))
      continue;
    const double mid = lo + (hi - lo) / 2;
    switch (WetnessAt(surface, a + arc.Branch * b * std::cos(mid), arc.CentreZ + c * std::sin(mid))) {
    case TWet::Dry:
      break;
    case TWet::Wet:
      sum.Volume += ArcSolid(arc, hi) - ArcSolid(arc, lo);
      break;
    case TWet::Cut:
      sum += SmoothedGauss(lo, hi, [&](double tau) {
        const double rho = a + arc.Branch * b * std::cos(tau), z = arc.CentreZ + c * std::sin(tau);
        return DiscBeyond(surface, rho, z) * (c * std::cos(tau));
      });
      break;
    }
  }
  return sum;
}

// The solid bounded by one wall (outer or inner), below the surface.
TVolumeRate WallSolid(const TSurface& surface, const TCavityProfile& p, bool outer) {
  const double width = outer ? p.OuterCornerWidth : p.InnerCornerWidth;
  const double wall = outer ? p.OuterRadius : p.InnerRadius;
  const double branch = outer ? 1 : -1;
  const double centre = wall - branch * width;
  const double c = p.OuterCornerHeight, H = p.Height;
  const TCornerArc lower{centre, width, branch, c, c, -Pi / 2, 0};
  const TCornerArc upper{centre, width, branch, H - c, c, 0, Pi / 2};
  TVolumeRate solid = CornerPiece(surface, lower);
  solid += StraightPiece(surface, wall, c, H - c);
  solid += CornerPiece(surface, upper);
  return solid;
}

struct TSurfaceBounds {
  double EmptyA; // at or below: the surface is under the floor's lowest point
  double FullA;  // at or above: the surface is over the roof's highest point
};

// The lowest point of the cavity is on the outer lower arc on the low side,
// where z − T·ρ is least; the highest on the outer upper arc on the high side,
// where z + T·ρ is greatest: c·sin τ ± T·b·cos τ peaks at hypot(c, T·b).
TSurfaceBounds BoundsOf(const TCavityProfile& p, double T) {
  const double c = p.OuterCornerHeight, centre = p.OuterRadius - p.OuterCornerWidth;
  const double reach = std::hypot(c, T * p.OuterCornerWidth);
  return {c - T * centre - reach, p.Height - c + T * centre + reach};
}

// The gauge's level less the surface's height on the axis: T·ρ_g·cos t.
double GaugeOffset(const TTiltSetting& setting, double T) {
  return T * setting.GaugeRadiusMm * CosDeg(setting.TowardDeg);
}

struct TTiltedSearch {
  const TTiltSetting* Setting;
  TTiltedVolumeFunction VolumeAt;
  void* Context;
};

double LevelTankVolume(const TCavityProfile& profile, double levelMm, void* search) {
  const auto& s = *static_cast<const TTiltedSearch*>(search);
  return s.VolumeAt(profile, *s.Setting, levelMm, s.Context).VolumeMm3;
}

TTiltedVolume CallTiltedVolume(const TCavityProfile& profile, const TTiltSetting& setting, double levelMm, void*) {
  return TiltedVolumeAndRate(profile, setting, levelMm);
}

constexpr double LevelTolerance = 1e-6;
constexpr int MaxEvaluations = 200;

} // namespace

double MidWidthRadius(const TCavityProfile& profile) {
  return static_cast<double>((static_cast<long double>(profile.OuterRadius) + profile.InnerRadius) / 2);
}

TTiltSetting LevelSetting(const TCavityProfile& profile) {
  TTiltSetting setting;
  setting.GaugeRadiusMm = MidWidthRadius(profile);
  return setting;
}

void CheckTiltSetting(const TCavityProfile& profile, const TTiltSetting& setting) {
  CavityTotal(profile);
  if (!(setting.TiltDeg >= 0 && setting.TiltDeg <= MaxTiltDeg))
    throw ESettingOutOfRange(TSetting::Tilt, setting.TiltDeg, 0, MaxTiltDeg);
  if (!(setting.TowardDeg >= -360 && setting.TowardDeg <= 360))
    throw ESettingOutOfRange(TSetting::TiltToward, setting.TowardDeg, -360, 360);
  if (!(setting.GaugeRadiusMm >= profile.InnerRadius && setting.GaugeRadiusMm <= profile.OuterRadius))
    throw ESettingOutOfRange(TSetting::GaugeRadius, setting.GaugeRadiusMm, profile.InnerRadius, profile.OuterRadius);
}

TLevelRange TiltedLevelRange(const TCavityProfile& profile, const TTiltSetting& setting) {
  if (setting.TiltDeg == 0)
    return {0, profile.Height};
  const double T = TanDeg(setting.TiltDeg);
  const TSurfaceBounds bounds = BoundsOf(profile, T);
  const double offset = GaugeOffset(setting, T);
  return {bounds.EmptyA + offset, bounds.FullA + offset};
}

double TiltedVolumeAtLevel(const TCavityProfile& profile, const TTiltSetting& setting, double levelMm) {
  if (setting.TiltDeg == 0)
    return VolumeAtLevel(profile, levelMm);
  return TiltedVolumeAndRate(profile, setting, levelMm).VolumeMm3;
}

TTiltedVolume TiltedVolumeAndRate(const TCavityProfile& profile, const TTiltSetting& setting, double levelMm) {
  if (setting.TiltDeg == 0)
    return {VolumeAtLevel(profile, levelMm), static_cast<double>(SectionArea(profile, levelMm))};
  assert(setting.TiltDeg > 0 && setting.TiltDeg <= MaxTiltDeg);
  assert(profile.OuterRadius > profile.InnerRadius && profile.Height > 0);
  const double T = TanDeg(setting.TiltDeg);
  // Against the range's own levels, so that its ends hold exactly 0 and the
  // total whatever the rounding of the gauge's offset.
  const TLevelRange range = TiltedLevelRange(profile, setting);
  if (levelMm <= range.EmptyMm)
    return {};
  if (levelMm >= range.FullMm)
    return {VolumeAtLevel(profile, profile.Height), 0};
  const TSurface surface{levelMm - GaugeOffset(setting, T), T};
  const TVolumeRate outer = WallSolid(surface, profile, true), inner = WallSolid(surface, profile, false);
  return {outer.Volume - inner.Volume, outer.Rate - inner.Rate};
}

double TiltedLevelForVolume(const TCavityProfile& profile, const TTiltSetting& setting, double volumeMm3) {
  return SearchTiltedLevelForVolume(profile, setting, volumeMm3, CallTiltedVolume, nullptr);
}

double SearchTiltedLevelForVolume(const TCavityProfile& profile, const TTiltSetting& setting, double volumeMm3,
                                  TTiltedVolumeFunction volumeAt, void* context) {
  TTiltedSearch search{&setting, volumeAt, context};
  if (setting.TiltDeg == 0)
    return SearchLevelForVolume(profile, volumeMm3, LevelTankVolume, &search);

  const double total = CavityTotal(profile);
  if (std::isnan(volumeMm3))
    throw EVolumeOutOfRange("The volume is not a number");
  if (volumeMm3 < 0)
    throw EVolumeOutOfRange("A volume cannot be negative");
  if (volumeMm3 > total)
    throw EVolumeOutOfRange("The volume is more than the tank holds", total);

  const TLevelRange range = TiltedLevelRange(profile, setting);
  if (volumeMm3 == 0)
    return range.EmptyMm;
  if (volumeMm3 == total)
    return range.FullMm;

  const double T = TanDeg(setting.TiltDeg);
  const double offset = GaugeOffset(setting, T);
  const long double volume = volumeMm3;
  double lo = range.EmptyMm, hi = range.FullMm;
  long double fLo = -volume, fHi = total - volume;

  // Newton's steps on the root of the volume measured from the nearer end,
  // √V or √(total − V): near an end the tank holds a cap of the cavity whose
  // volume grows as the square of its depth (the surface against a smooth
  // corner), where Newton on V itself would only creep toward the root.
  const bool fromEmpty = volume <= total / 2.0L;
  const long double rootTarget = sqrtl(fromEmpty ? volume : total - volume);

  const TFloatGuard guard;
  // The level tank's answer, moved to the gauge: exact while the surface
  // crosses only the straight walls, where the tilted surface holds what a
  // level one at its mean height holds.
  double x = LevelForVolume(profile, volumeMm3) + offset;
  if (!(x > lo && x < hi))
    x = lo + (hi - lo) / 2;

  // A Newton step that leaves the bracket, or is not at most half the step
  // before it, is replaced by a halving: the steps shrink geometrically
  // either way and the bracket closes.
  double lastStep = hi - lo;
  for (int evaluation = 0; evaluation < MaxEvaluations; ++evaluation) {
    const TTiltedVolume at = volumeAt(profile, setting, x, context);
    const long double fx = static_cast<long double>(at.VolumeMm3) - volume;
    if (fx == 0) {
      guard.Check();
      return x;
    }
    if (fx < 0) {
      lo = x;
      fLo = fx;
    } else {
      hi = x;
      fHi = fx;
    }
    if (hi - lo <= LevelTolerance)
      break;

    // g = √V − √target (or its mirror from the full end), g' = V'/(2√V). The
    // step lands a quarter of the tolerance past its target, so that the
    // next volume closes the bracket.
    const long double held = fromEmpty ? at.VolumeMm3 : total - static_cast<long double>(at.VolumeMm3);
    double next = NAN;
    // A rate of 0 inside the range is the cut band lost below the heights'
    // resolution (a tilt of a hair): the level tank's section stands in.
    const long double rate = at.RateMm2 > 0 ? at.RateMm2 : SectionArea(profile, x - offset);
    if (held > 0 && rate > 0) {
      const long double root = sqrtl(held);
      const long double g = fromEmpty ? root - rootTarget : rootTarget - root;
      const long double target = x - g * 2 * root / rate;
      const long double past = target + (fx < 0 ? 1 : -1) * LevelTolerance / 4;
      if (fabsl(target - x) <= lastStep / 2) {
        if (past > lo && past < hi)
          next = static_cast<double>(past);
        else if (target > lo && target < hi)
          next = static_cast<double>(target);
      }
    }
    if (!(next > lo && next < hi)) {
      next = lo + (hi - lo) / 2;
      if (!(next > lo && next < hi))
        break;
    }
    lastStep = std::fabs(next - x);
    x = next;
  }

  guard.Check();
  const long double share = -fLo / (fHi - fLo);
  return static_cast<double>(lo + (static_cast<long double>(hi) - lo) * std::clamp(share, 0.0L, 1.0L));
}

} // namespace torotare
