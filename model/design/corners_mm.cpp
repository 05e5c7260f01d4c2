#include "model/design/corners_mm.h"

#include "model/design/design_errors.h"
#include "model/design/design_target.h"
#include "model/tank_inputs.h"

#include <cmath>
#include <limits>

namespace torotare::design {

namespace {

// Of `fraction` and the doubles a few steps either side, within [0, 1], the
// one whose corner (as `cornerOf` computes it the profile's way) comes
// closest to `wantedMm`: the quotient is rounded once more on its way into
// the profile, so its own double may miss the figure typed by an ulp.
//
// A whole position whose corner is the figure typed, to a nanometre, comes
// first: the corners a certificate states, typed back, give back the tank's
// own sliders.
template <class TCornerOf>
double ClosestFraction(double fraction, double wantedMm, TCornerOf&& cornerOf) {
  const double whole = FractionOfPosition(roundl(static_cast<long double>(fraction) * SliderMaximum));
  if (std::fabs(cornerOf(whole) - wantedMm) <= 1e-6)
    return whole;
  double best = fraction;
  double bestMiss = std::fabs(cornerOf(fraction) - wantedMm);
  double down = fraction, up = fraction;
  for (int step = 0; step < 4; ++step) {
    down = std::nextafter(down, -1.0);
    up = std::nextafter(up, 2.0);
    for (double candidate : {down, up}) {
      if (!(candidate >= 0 && candidate <= 1))
        continue;
      const double miss = std::fabs(cornerOf(candidate) - wantedMm);
      if (miss < bestMiss) {
        best = candidate;
        bestMiss = miss;
      }
    }
  }
  return best;
}

void CheckCorner(TCornerInput corner, double valueMm, double maximumMm) {
  if (!(valueMm >= 0 && valueMm <= maximumMm))
    throw ECornerDoesNotFit(corner, valueMm, maximumMm);
}

} // namespace

TCornersMm CornersOf(const TCavityProfile& profile) {
  return {profile.OuterCornerWidth, profile.InnerCornerWidth, profile.OuterCornerHeight};
}

double FullnessForCornerHeight(const TTankDimensions& tank, double heightMm) {
  const TCavityProfile profile = MakeCavityProfile(tank);
  const double cavityHeight = profile.Height;
  CheckCorner(TCornerInput::Height, heightMm, std::max(cavityHeight, 0.0) / 2);
  if (heightMm == 0)
    return 1; // square corners, in any cavity
  const double fullness = static_cast<double>(1 - 2 * static_cast<long double>(heightMm) / cavityHeight);
  return ClosestFraction(fullness, heightMm, [&](double f) {
    return static_cast<double>(((1 - static_cast<long double>(f)) * cavityHeight) * 0.5L);
  });
}

double ShapeForInnerCorner(const TTankDimensions& tank, double innerWidthMm) {
  const TCavityProfile profile = MakeCavityProfile(tank);
  const double width =
      static_cast<double>(static_cast<long double>(profile.OuterRadius) - profile.InnerRadius);
  CheckCorner(TCornerInput::InnerWidth, innerWidthMm, std::max(width, 0.0));
  if (innerWidthMm == 0)
    return 1;
  const double shape = static_cast<double>(1 - static_cast<long double>(innerWidthMm) / width);
  return ClosestFraction(shape, innerWidthMm,
                         [&](double s) { return static_cast<double>((1 - static_cast<long double>(s)) * width); });
}

TTankDimensions WithCornersMm(TTankDimensions tank, const TCornersHeld& corners) {
  if (corners.HeightMm)
    tank.Fullness = FullnessForCornerHeight(tank, *corners.HeightMm);
  if (corners.InnerWidthMm)
    tank.Shape = ShapeForInnerCorner(tank, *corners.InnerWidthMm);
  return tank;
}

} // namespace torotare::design
