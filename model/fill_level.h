#pragma once

#include "model/profile.h"
#include "model/volume_curve.h"

#include <cstdint>

namespace torotare {

// An LPG tank's stop valve must close at 80 % of the tank's volume: the level
// quoted as the tank's filling limit.
inline constexpr double FillLimitPercent = 80;

// A level and what the tank holds there, as the program shows them: the level
// rounded to 0.01 mm, the volume in whole millilitres (rounded as the tare
// table rounds them) and as litres, and the share of the total volume.
struct TFillLevel {
  double LevelMm = 0;
  std::int64_t Millilitres = 0;
  double Litres = 0;  // Millilitres × 0.001, as the tare table's litres
  double Percent = 0; // of the total volume, rounded to 0.01
};

// The level at which the tank holds `percent` % (0 to 100) of its total
// volume, with that volume; Percent is `percent` itself. Raises
// EVolumeOutOfRange for a percentage outside 0 … 100 and EEmptyCavity for a
// cavity that holds nothing (see LevelForVolume).
TFillLevel FillLevelAtPercent(const TCavityProfile& profile, double percent);
TFillLevel FillLevelAtPercent(const TVolumeCurve& curve, double percent);

// The level at which the tank holds `volumeMm3`, with the share of the total
// it is; the millilitres are those of `volumeMm3`. A volume that rounds to the
// total's millilitres is the full tank. Raises as LevelForVolume.
TFillLevel FillLevelForVolume(const TCavityProfile& profile, double volumeMm3);
TFillLevel FillLevelForVolume(const TVolumeCurve& curve, double volumeMm3);

// What the tank holds at `levelMm` (any level: clamped as VolumeAtLevel
// clamps it), and the share of the total; LevelMm is `levelMm` rounded.
// Raises EEmptyCavity for a cavity that holds nothing, and the floating-point
// errors of absurd profiles.
TFillLevel FillLevelAtLevel(const TCavityProfile& profile, double levelMm);
TFillLevel FillLevelAtLevel(const TVolumeCurve& curve, double levelMm);

// Whole millilitres as the tare table's litres: times the extended-precision
// 0.001, rounded to a double.
double LitresOf(std::int64_t millilitres);

// x rounded to the nearest 0.01 (halves away from zero), as a double.
double RoundToHundredth(double x);

// `volumeMm3` as a percentage of `totalMm3`, rounded to 0.01; 0 when the
// total is 0 or less.
double PercentOfTotal(double volumeMm3, double totalMm3);

} // namespace torotare
