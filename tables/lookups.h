#pragma once

#include "model/volume_curve.h"

#include <string_view>

namespace torotare::tables {

// The tank maker's questions of one number, as the command line asks them
// (--volume-at, --level-for, --level-for-percent) and the window's tool
// answers them: the same number for the same tank, whichever asks.

// The litres held when the gauge reads `levelMm` (0 or more). Levels are
// shown to 0.01 mm: one that rounds to the cavity's height is the full
// height, as the table's last row states it, and one above it raises
// Exception "The level is above the cavity: its height is H mm", the height
// written with `decimalSeparator`.
double LitresAtLevel(const TVolumeCurve& curve, long double levelMm, std::string_view decimalSeparator);

// The level, to 0.01 mm, at which the tank holds `litres` (0 or more).
// Raises as FillLevelForVolume: EVolumeOutOfRange beyond the total.
double LevelForLitres(const TVolumeCurve& curve, long double litres);

// The level, to 0.01 mm, at which the tank holds `percent` % (0 to 100) of
// its total. Raises as FillLevelAtPercent.
double LevelForPercent(const TVolumeCurve& curve, long double percent);

} // namespace torotare::tables
