#include "model/interpolation_error.h"

#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/volume.h"

#include <algorithm>
#include <cmath>

namespace torotare {

namespace {

// The level in [low, high], where area − slope changes sign, by the Illinois
// variant of regula falsi: a handful of area evaluations to reach 1e-9 mm.
double Crossing(const TCavityProfile& profile, double slope, double low, double high) {
  long double fLow = SectionArea(profile, low) - slope, fHigh = SectionArea(profile, high) - slope;
  int side = 0;
  for (int iteration = 0; iteration < 100 && high - low > 1e-9; ++iteration) {
    double middle = static_cast<double>((low * fHigh - high * fLow) / (fHigh - fLow));
    if (!(middle > low && middle < high))
      middle = low + (high - low) / 2;
    const long double f = SectionArea(profile, middle) - slope;
    if ((f < 0) == (fLow < 0)) {
      low = middle;
      fLow = f;
      if (side == -1)
        fHigh /= 2;
      side = -1;
    } else {
      high = middle;
      fHigh = f;
      if (side == 1)
        fLow /= 2;
      side = 1;
    }
  }
  return low + (high - low) / 2;
}

} // namespace

TSectionShape ShapeOf(const TCavityProfile& profile) {
  const double c = std::clamp(profile.OuterCornerHeight, 0.0, profile.Height / 2);
  return {profile.Height, c, profile.Height - c};
}

TInterpolationError SegmentError(const TCavityProfile& profile, const TSectionShape& shape, double a, double va,
                                 double b, double vb) {
  TInterpolationError worst;
  auto consider = [&](double z) {
    const double line = b > a ? va + (vb - va) * ((z - a) / (b - a)) : va;
    const double gap = std::fabs(VolumeAtLevel(profile, z) - line);
    if (gap > worst.Mm3) {
      worst.Mm3 = gap;
      worst.LevelMm = z;
    }
  };
  consider(a);
  consider(b);
  if (!(b > a))
    return worst;
  const double slope = (vb - va) / (b - a);
  auto searchBetween = [&](double low, double high) {
    if (!(high > low))
      return;
    const long double fLow = SectionArea(profile, low) - slope, fHigh = SectionArea(profile, high) - slope;
    if ((fLow < 0) != (fHigh < 0))
      consider(Crossing(profile, slope, low, high));
  };
  const double top = std::min(b, shape.Height);
  searchBetween(a, std::min(top, shape.WideFrom));
  searchBetween(std::max(a, shape.WideTo), top);
  for (double z : {shape.WideFrom, shape.WideTo, shape.Height})
    if (z > a && z < b)
      consider(z);
  return worst;
}

TInterpolationError InterpolationError(const TCavityProfile& profile, std::span<const TLevelVolume> points) {
  const TSectionShape shape = ShapeOf(profile);
  TInterpolationError worst;
  auto keep = [&](const TInterpolationError& error) {
    if (error.Mm3 > worst.Mm3)
      worst = error;
  };
  const TFloatGuard guard;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    keep(SegmentError(profile, shape, points[i].LevelMm, points[i].VolumeMm3, points[i + 1].LevelMm,
                      points[i + 1].VolumeMm3));
  // Past the last point a device holds its last volume.
  const TLevelVolume& lastPoint = points.back();
  if (lastPoint.LevelMm < profile.Height)
    keep(SegmentError(profile, shape, lastPoint.LevelMm, lastPoint.VolumeMm3, profile.Height, lastPoint.VolumeMm3));
  worst.Mm3 = Materialized(worst.Mm3);
  guard.Check();
  return worst;
}

} // namespace torotare
