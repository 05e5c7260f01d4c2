#include "model/volume_curve.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/volume.h"

#include <cmath>

namespace torotare {

namespace {

double MountedVolume(const TVolumeCurve& curve, double levelMm) {
  return curve.Mounting ? TiltedVolumeAtLevel(curve.Profile, *curve.Mounting, levelMm)
                        : VolumeAtLevel(curve.Profile, levelMm);
}

double MountedLevelFor(const TVolumeCurve& curve, double volumeMm3) {
  return curve.Mounting ? TiltedLevelForVolume(curve.Profile, *curve.Mounting, volumeMm3)
                        : LevelForVolume(curve.Profile, volumeMm3);
}

} // namespace

TVolumeCurve LevelCurve(const TCavityProfile& profile) {
  TVolumeCurve curve;
  curve.Profile = profile;
  return curve;
}

bool IsPlain(const TVolumeCurve& curve) {
  return (!curve.Mounting || curve.Mounting->TiltDeg == 0) && curve.VolumeFactor == 1 && curve.ZeroOffsetMm == 0;
}

double CurveVolumeMm3(const TVolumeCurve& curve, double levelMm) {
  if (IsPlain(curve))
    return VolumeAtLevel(curve.Profile, levelMm);
  const double trueLevel = static_cast<double>(static_cast<long double>(levelMm) + curve.ZeroOffsetMm);
  return static_cast<double>(curve.VolumeFactor * static_cast<long double>(MountedVolume(curve, trueLevel)));
}

double CurveTotalMm3(const TVolumeCurve& curve) {
  const double total = CavityTotal(curve.Profile);
  if (curve.VolumeFactor == 1)
    return total;
  return GuardedValue<double>([&] { return static_cast<double>(curve.VolumeFactor * static_cast<long double>(total)); });
}

TReadingRange CurveRange(const TVolumeCurve& curve) {
  TReadingRange range{0, curve.Profile.Height};
  if (curve.Mounting && curve.Mounting->TiltDeg != 0) {
    const TLevelRange tilted = TiltedLevelRange(curve.Profile, *curve.Mounting);
    range = {tilted.EmptyMm, tilted.FullMm};
  }
  if (curve.ZeroOffsetMm != 0) {
    range.EmptyMm = static_cast<double>(range.EmptyMm - static_cast<long double>(curve.ZeroOffsetMm));
    range.FullMm = static_cast<double>(range.FullMm - static_cast<long double>(curve.ZeroOffsetMm));
  }
  return range;
}

double CurveLevelForVolume(const TVolumeCurve& curve, double volumeMm3) {
  if (IsPlain(curve))
    return LevelForVolume(curve.Profile, volumeMm3);
  if (std::isnan(volumeMm3))
    throw EVolumeOutOfRange("The volume is not a number");
  const double total = CurveTotalMm3(curve);
  if (volumeMm3 > total)
    throw EVolumeOutOfRange("The volume is more than the tank holds", total);
  // The full tank to the last bit, whatever the factor's rounding.
  const double mounted = volumeMm3 == total ? CavityTotal(curve.Profile)
                                            : static_cast<double>(volumeMm3 / static_cast<long double>(curve.VolumeFactor));
  const double trueLevel = MountedLevelFor(curve, mounted);
  return static_cast<double>(trueLevel - static_cast<long double>(curve.ZeroOffsetMm));
}

TOffScale OffScale(const TVolumeCurve& curve) {
  TOffScale off;
  const double total = CurveTotalMm3(curve);
  off.HeldAtZeroMm3 = GuardedValue<double>([&] { return CurveVolumeMm3(curve, 0); });
  off.AboveFullMm3 = GuardedValue<double>(
      [&] { return static_cast<double>(total - static_cast<long double>(CurveVolumeMm3(curve, curve.Profile.Height))); });
  off.Range = CurveRange(curve);
  return off;
}

std::vector<TCurvePoint> MakeCalibrationCurve(const TCavityProfile& profile, int segments) {
  return MakeCalibrationCurve(LevelCurve(profile), segments);
}

std::vector<TCurvePoint> MakeCalibrationCurve(const TVolumeCurve& curve, int segments) {
  const TCavityProfile& profile = curve.Profile;
  std::vector<TCurvePoint> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  // One guard over the curve: a fault in any of its volumes is the curve's.
  const TFloatGuard guard;
  for (int i = 0; i <= segments; ++i) {
    // The last point is the height itself, not a sum that may fall short of it.
    const double level = i == segments ? profile.Height : profile.Height * i / segments;
    const double volume = Materialized(CurveVolumeMm3(curve, level));
    points.push_back({level, volume * 1e-6});
  }
  guard.Check();
  return points;
}

} // namespace torotare
