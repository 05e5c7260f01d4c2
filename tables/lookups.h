#pragma once

#include "model/number_format.h"
#include "model/units.h"
#include "model/volume_curve.h"

#include <string_view>

namespace torotare::tables {

// The tank maker's questions of one number, as the command line asks them
// (--total, --volume-at, --level-for, --level-for-percent) and the window's
// tool answers them: the same number for the same tank, whichever asks.
// Each answer is in `units` as shown there: a level to 0.01 of the length
// unit, a volume to its unit's places.

// The volume held when the gauge reads `levelMm` (0 or more). A level that
// shows as the cavity's height is the full height, as the table's last row
// states it; one above it raises Exception "The level is above the cavity:
// its height is H mm" (H in the length unit of `numbers`, in its notation).
double VolumeAtLevel(const TVolumeCurve& curve, double levelMm, const TNumberFormat& numbers);

// The level at which the tank holds `volumeMm3` (0 or more). Raises as
// FillLevelForVolume: EVolumeOutOfRange beyond the total.
double LevelForVolume(const TVolumeCurve& curve, double volumeMm3, const TUnits& units);

// The level at which the tank holds `percent` % (0 to 100) of its total.
// Raises as FillLevelAtPercent.
double LevelForPercent(const TVolumeCurve& curve, double percent, const TUnits& units);

// The level, in mm and unrounded, at which the tank holds `volumeMm3`; a
// volume that shows in `unit` as the total is the full tank.
double LevelForVolumeMm(const TVolumeCurve& curve, double volumeMm3, TVolumeUnit unit);

} // namespace torotare::tables
