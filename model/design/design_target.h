#pragma once

#include "model/fill_level.h"
#include "model/profile.h"
#include "model/tank.h"

#include <optional>

namespace torotare::design {

// What a wanted volume counts: the whole cavity, or what it holds at the fill
// limit (the LPG tank's usable volume).
enum class TVolumeKind { Total, Usable };

// The input a design solves for: one of the four lengths, in mm, or one of
// the two sliders, as a position of 0 … SliderMaximum.
enum class TDesignInput { Height, OuterDiameter, InnerDiameter, WallThickness, Shape, Fullness };

inline bool IsSlider(TDesignInput input) { return input == TDesignInput::Shape || input == TDesignInput::Fullness; }

// A volume the tank is to hold, in mm³, counted as `Kind` says; the fill
// limit is a percentage of the total (80 for LPG).
struct TVolumeTarget {
  TVolumeKind Kind = TVolumeKind::Total;
  double VolumeMm3 = 0;
  double FillPercent = FillLimitPercent;

  bool operator==(const TVolumeTarget&) const = default;
};

// Raises EDesignInput for a volume that is not more than 0 or not a finite
// number, and for a fill limit outside (0, 100].
void CheckTarget(const TVolumeTarget& target);

// Raises EDesignInput for a fill limit outside (0, 100] or not a number.
void CheckFillPercent(double fillPercent);

// The volume at the fill limit, as the fill limit's level is searched for:
// the total itself at 100 %.
double UsableMm3(double totalMm3, double fillPercent);

// The cavity's total (VolumeAtLevel at its height), or its usable volume.
// Any profile gives a number: one that holds nothing gives 0 or less.
double HeldMm3(const TCavityProfile& profile, TVolumeKind kind, double fillPercent);

// A slider's position (0 … SliderMaximum, fractional allowed) as the fraction
// the profile takes, rounded to a double as a whole position's is: a whole
// position gives SliderFraction's value bit for bit.
double FractionOfPosition(long double position);

// The position a fraction stands for, rounded to a double; a whole
// position's fraction gives that position back exactly.
double PositionOfFraction(double fraction);

// The tank with both sliders at whole positions, when its fractions are those
// of whole positions; nothing when either stands between two.
std::optional<TTank> WholeTankOf(const TTankDimensions& dimensions);

} // namespace torotare::design
