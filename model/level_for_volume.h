#pragma once

#include "model/errors.h"
#include "model/profile.h"

#include <optional>
#include <string>

namespace torotare {

// A volume, percentage or step outside what the tank can hold. Where the
// tank's total explains the refusal it travels with the error, so that the
// program can name it in the user's notation.
class EVolumeOutOfRange : public Exception {
public:
  explicit EVolumeOutOfRange(std::string message, std::optional<double> totalMm3 = std::nullopt)
      : Exception(std::move(message)), TotalMm3(totalMm3) {}

  std::optional<double> TotalMm3;
};

// The cavity holds no volume (a negative height, an inner diameter larger than
// the outer one, a wall of more than half the height), so no level holds a
// given volume. The total is 0 or less.
class EEmptyCavity : public EVolumeOutOfRange {
public:
  explicit EEmptyCavity(double totalMm3) : EVolumeOutOfRange("The cavity holds nothing", totalMm3) {}
};

// The area of the cavity's horizontal section `LevelMm` above its floor, in
// mm²: π·(R(z)² − r(z)²) with R(z) and r(z) the outer and inner walls' radii
// there. It is the slope of VolumeAtLevel; 0 outside [0, Height].
long double SectionArea(const TCavityProfile& profile, double LevelMm);

// The cavity's total volume in mm³, VolumeAtLevel at its height. Raises
// EEmptyCavity when it is 0 or less, and the floating-point errors of the
// tare table (EOverflow and the like) when it is out of range.
double CavityTotal(const TCavityProfile& profile);

// The level in mm, between 0 and the cavity's height, at which VolumeAtLevel
// reaches `volumeMm3`: within 1e-6 mm of the exact root (or a few units in the
// last place of the height, for cavities taller than a few km). For a volume
// that is held over a stretch of levels (only 0 can be, at the floor) it
// returns the lowest. A safeguarded Newton search inside a bracket that
// shrinks at every step, so it ends on any profile.
//
// Raises EEmptyCavity when the cavity holds nothing (its total is 0 or less),
// EVolumeOutOfRange for a negative volume, a volume beyond the total (the
// total rides along) or a NaN, and the floating-point errors of the table
// (EOverflow and the like) when the total itself is out of range.
double LevelForVolume(const TCavityProfile& profile, double volumeMm3);

// The same search against another volume function with VolumeAtLevel's
// meaning, which must give 0 at level 0 (VolumeAtLevel does). Lets a caller
// count or trace the evaluations the search costs.
using TVolumeAtLevelFunction = double (*)(const TCavityProfile& profile, double LevelMm, void* context);
double SearchLevelForVolume(const TCavityProfile& profile, double volumeMm3, TVolumeAtLevelFunction volumeAt,
                            void* context);

} // namespace torotare
