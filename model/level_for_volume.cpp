#include "model/level_for_volume.h"

#include "model/float_guard.h"
#include "model/volume.h"

#include <algorithm>
#include <cmath>

namespace torotare {

namespace {

constexpr long double Pi = 3.141592653589793L;

// Far more than any search needs (about 50 halvings reach the tolerance from
// the whole height, and a Newton step that fails to help is replaced by a
// halving within three steps); only a safety net against a volume function
// that misbehaves.
constexpr int MaxEvaluations = 400;

// Wanted accuracy of the level, mm.
constexpr double LevelTolerance = 1e-6;

double CallVolumeAtLevel(const TCavityProfile& profile, double LevelMm, void*) {
  return VolumeAtLevel(profile, LevelMm);
}

// √(1 − (y/c)²) for a height y from an ellipse's centre, 1 for a flat arc.
long double ArcFraction(long double y, long double c) {
  if (!(c > 0))
    return 1;
  const long double t = std::min(std::fabs(y) / c, 1.0L);
  return sqrtl(1 - t * t);
}

// The first level of the search: exact in the straight middle, and in the
// rounded zones a power law V = Vc·(z/c)^p fitted to the corner zone's volume
// Vc and to the straight part's section at its top. Only the count of volume
// evaluations depends on it, never the result.
long double FirstGuess(const TCavityProfile& profile, long double volume, long double total) {
  const long double H = profile.Height;
  const long double c = std::clamp<long double>(profile.OuterCornerHeight, 0, H / 2);
  const long double straightArea = SectionArea(profile, static_cast<double>(H / 2));
  const long double corner = (total - straightArea * (H - 2 * c)) / 2;
  if (!(straightArea > 0) || !(corner > 0) || !(c > 0))
    return H * (volume / total);

  const long double exponent = std::clamp(straightArea * c / corner, 1.0L, 3.0L);
  if (volume <= corner)
    return c * powl(volume / corner, 1 / exponent);
  if (total - volume <= corner)
    return H - c * powl((total - volume) / corner, 1 / exponent);
  return c + (volume - corner) / straightArea;
}

} // namespace

long double SectionArea(const TCavityProfile& profile, double LevelMm) {
  const long double H = profile.Height, z = LevelMm;
  if (!(z >= 0 && z <= H))
    return 0;
  const long double c = profile.OuterCornerHeight;
  // Height from the corner ellipses' centres; 0 along the straight walls.
  long double y = 0;
  if (z < c)
    y = c - z;
  else if (z > H - c)
    y = z - (H - c);
  const long double outerWidth = profile.OuterCornerWidth, innerWidth = profile.InnerCornerWidth;
  const long double outer =
      profile.OuterRadius - outerWidth + outerWidth * ArcFraction(y, profile.OuterCornerHeight);
  const long double inner =
      profile.InnerRadius + innerWidth - innerWidth * ArcFraction(y, profile.InnerCornerHeight);
  // As a product, so that a section narrowing to a point gives a small area
  // rather than the difference of two large squares.
  return Pi * (outer - inner) * (outer + inner);
}

double CavityTotal(const TCavityProfile& profile) {
  const double total = GuardedValue<double>([&] { return profile.Height > 0 ? VolumeAtLevel(profile, profile.Height) : 0; });
  if (!(total > 0))
    throw EEmptyCavity(total);
  return total;
}

double LevelForVolume(const TCavityProfile& profile, double volumeMm3) {
  return SearchLevelForVolume(profile, volumeMm3, CallVolumeAtLevel, nullptr);
}

double SearchLevelForVolume(const TCavityProfile& profile, double volumeMm3, TVolumeAtLevelFunction volumeAt,
                            void* context) {
  const double H = profile.Height;
  const double total = GuardedValue<double>([&] { return H > 0 ? volumeAt(profile, H, context) : 0; });
  if (!(total > 0))
    throw EEmptyCavity(total);
  if (std::isnan(volumeMm3))
    throw EVolumeOutOfRange("The volume is not a number");
  if (volumeMm3 < 0)
    throw EVolumeOutOfRange("A volume cannot be negative");
  if (volumeMm3 > total)
    throw EVolumeOutOfRange("The volume is more than the tank holds", total);
  if (volumeMm3 == 0)
    return 0;
  if (volumeMm3 == total)
    return H;

  // Below 1e-6 mm the height's own resolution rules: a level cannot be told
  // apart from its neighbours closer than a few units in the last place.
  const double tolerance = std::max(LevelTolerance, 16 * (std::nextafter(H, INFINITY) - H));
  const long double volume = volumeMm3;

  // The bracket: the volume is reached above lo and at or below hi.
  double lo = 0, hi = H;
  long double fLo = -volume, fHi = total - volume;

  // A search step that has not halved the bracket within three evaluations is
  // replaced by a halving, so the bracket always closes.
  double widthMark = hi - lo;
  int sinceMark = 0;

  // One guard over the whole search: a fault in any volume it tried is the
  // lookup's fault.
  const TFloatGuard guard;
  long double guess = FirstGuess(profile, volume, total);
  double x = static_cast<double>(guess);
  if (!(x > lo && x < hi))
    x = lo + (hi - lo) / 2;

  for (int evaluation = 0; evaluation < MaxEvaluations; ++evaluation) {
    const long double fx = static_cast<long double>(volumeAt(profile, x, context)) - volume;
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
    if (hi - lo <= tolerance)
      break;
    if (hi - lo <= widthMark / 2) {
      widthMark = hi - lo;
      sinceMark = 0;
    } else {
      ++sinceMark;
    }

    // Newton's step from x, on the section's area as the slope. It lands a
    // little past its target, by a quarter of the tolerance: near the root
    // the target is accurate far beyond that, so the next evaluation falls on
    // the root's other side and closes the bracket.
    const long double slope = SectionArea(profile, x);
    double next = NAN;
    if (slope > 0 && sinceMark < 3) {
      const long double target = x - fx / slope;
      const long double past = target + (fx < 0 ? 1 : -1) * tolerance / 4;
      if (past > lo && past < hi)
        next = static_cast<double>(past);
      else if (target > lo && target < hi)
        next = static_cast<double>(target);
    }
    if (!(next > lo && next < hi)) {
      next = lo + (hi - lo) / 2;
      if (!(next > lo && next < hi))
        break; // lo and hi are neighbouring doubles
    }
    x = next;
  }

  guard.Check();
  // The root's place inside the closed bracket, by linear interpolation.
  const long double share = -fLo / (fHi - fLo);
  return static_cast<double>(lo + (static_cast<long double>(hi) - lo) * std::clamp(share, 0.0L, 1.0L));
}

} // namespace torotare
