#pragma once

#include "model/profile.h"
#include "model/tilted_volume.h"

#include <optional>
#include <vector>

namespace torotare {

// What the tank holds as its gauge reads a level: the cavity's exact volume
// (VolumeAtLevel), as the tank is mounted (tilted, gauged away from the
// middle of its width) and as it was calibrated (the factor and zero offset a
// water draw fitted, the shell's expansion at its temperature). Every table
// and lookup reads the tank through this, so each of these settings reaches
// all of them at once. With none of them set the curve is VolumeAtLevel and
// LevelForVolume themselves, bit for bit.
//
// The gauge's scale runs from 0 to the cavity's height; the tank holds
//   V(L) = VolumeFactor · Vm(L + ZeroOffsetMm)
// at a reading L, where Vm is the level or tilted tank's volume at its gauge.
// So a tank tilted, or a gauge set off its zero, may already hold liquid at
// a reading of 0 and still lack some at the full reading (see Range).
struct TVolumeCurve {
  TCavityProfile Profile;
  std::optional<TTiltSetting> Mounting; // none: the level tank, gauged anywhere
  double VolumeFactor = 1;              // more than 0
  double ZeroOffsetMm = 0;              // the true level less the gauge's reading

  bool operator==(const TVolumeCurve&) const = default;
};

// The level tank as drawn: VolumeAtLevel itself.
TVolumeCurve LevelCurve(const TCavityProfile& profile);

// Whether the curve is the cavity's own volume at its own level.
bool IsPlain(const TVolumeCurve& curve);

// Liquid held, in mm³, when the gauge reads `levelMm` (any reading).
double CurveVolumeMm3(const TVolumeCurve& curve, double levelMm);

// The full tank, in mm³. Raises EEmptyCavity for a cavity that holds
// nothing, and the floating-point errors of absurd profiles, as CavityTotal.
double CurveTotalMm3(const TVolumeCurve& curve);

// The readings between which the tank goes from empty to full: 0 and the
// height for the plain curve; below 0 or above the height for a tilted tank
// or an offset gauge.
struct TReadingRange {
  double EmptyMm = 0;
  double FullMm = 0;
};
TReadingRange CurveRange(const TVolumeCurve& curve);

// The reading at which the tank holds `volumeMm3` (the lowest, where a
// stretch of readings holds it), within Range. Raises as LevelForVolume:
// EEmptyCavity, EVolumeOutOfRange for a negative volume, one beyond the total
// (which rides along) or a NaN.
double CurveLevelForVolume(const TVolumeCurve& curve, double volumeMm3);

// What the tank holds off the gauge's scale: already held when the gauge
// reads 0, and still missing when it reads the full height. Both are 0 on
// the plain curve; a tilt puts liquid on the low side before the gauge
// reads, and leaves a pocket under the high side's roof after it reads
// full; a gauge set below its true zero (a positive offset) reads 0 over
// liquid too. Range gives the readings between which the tank fills.
// Raises as CurveTotalMm3, and the floating-point errors of absurd profiles.
struct TOffScale {
  double HeldAtZeroMm3 = 0;
  double AboveFullMm3 = 0;
  TReadingRange Range;
};
TOffScale OffScale(const TVolumeCurve& curve);

// One point of the calibration curve: the litres held at a gauge's reading.
struct TCurvePoint {
  double LevelMm = 0;
  double Litres = 0;
};

// How many segments the calibration curve is drawn with: smooth at any print
// size, and independent of how many rows the table has.
inline constexpr int CurveSegments = 400;

// The calibration curve over the gauge's scale of any curve, calibrated or
// mounted: `segments` + 1 points from the reading 0 to the cavity's height,
// evenly spaced. Raises the floating-point errors of absurd profiles.
std::vector<TCurvePoint> MakeCalibrationCurve(const TVolumeCurve& curve, int segments = CurveSegments);
// The same of the level tank as drawn.
std::vector<TCurvePoint> MakeCalibrationCurve(const TCavityProfile& profile, int segments = CurveSegments);

} // namespace torotare
