#pragma once

#include "model/field_blame.h"
#include "model/mounting.h"
#include "model/profile.h"
#include "model/tank.h"

#include <optional>
#include <span>
#include <vector>

namespace torotare {

// The ± limits, in mm, of the four dimensions a tank's drawing tolerances; 0
// takes a dimension as exact. The sliders shape the corners in proportion to
// the dimensions and carry no tolerance of their own.
struct TTolerances {
  double OuterDiameterMm = 0;
  double InnerDiameterMm = 0;
  double OverallHeightMm = 0;
  double WallThicknessMm = 0;

  bool Any() const { return OuterDiameterMm > 0 || InnerDiameterMm > 0 || OverallHeightMm > 0 || WallThicknessMm > 0; }
  bool operator==(const TTolerances&) const = default;
};

// Raises ECalibrationInput ("A tolerance cannot be negative", "A tolerance is
// not a number" for a NaN or an infinity) for the first bad limit, in the
// order of the fields above, naming its dimension (BlamedField).
void CheckTolerances(const TTolerances& tolerances);

// ∂V/∂x in litres per mm of each dimension. Only the toleranced dimensions'
// are computed; the others stay 0.
struct TSensitivities {
  double OuterDiameter = 0;
  double InnerDiameter = 0;
  double OverallHeight = 0;
  double WallThickness = 0;
};

// What the tolerances do to the litres held at one level.
struct TVolumeUncertainty {
  // U = 2·√Σ(∂V/∂x · a/√3)²: the law of propagation of uncertainty (GUM) with
  // each tolerance ±a a rectangular distribution, coverage factor k = 2.
  double ExpandedLitres = 0;
  // Σ|∂V/∂x|·a: every dimension at the end of its tolerance that moves the
  // volume the same way.
  double WorstCaseLitres = 0;
  TSensitivities LitresPerMm;
};

// Propagates the tolerances of one tank to the litres of its tables.
//
// How a level is held while a dimension moves: a row's level is a height
// above the cavity's floor, which is where the level is measured from, so it
// stays fixed while the dimensions move (a thicker wall raises the floor and
// the level with it). The total is the full cavity, whatever its height: a
// level at or above the cavity's height stands for the full cavity, whose
// level follows the height of each moved tank.
//
// The sensitivities are central differences of the exact volume
// (VolumeAtLevel of the moved tank's ProfileOf). The volume is smooth in the
// four dimensions (quadratic in the diameters, smooth in the height and
// the wall) except where the clamp at the cavity's height bites: a row
// within a few steps of the height would see a moved tank shorter than its
// level. There the difference is taken one-sided, on the side on which the
// cavity grows (quadratic through three points), so that it stays on the
// smooth branch. The step is 10⁻⁵ of the length over which the volume
// bends in that direction (the cavity's width for the diameters, its height
// for the overall height, the smaller of the two for the wall): near the
// cube root of the rounding of the volume, where truncation and rounding
// errors meet, within 10⁻⁸ of the sensitivity on the default tank. Only
// a row a few hundredths of a mm below the height, where the section's
// square-root edge is that close, is good to no better than some 10⁻³.
//
// A row costs two volumes per toleranced dimension (three near the top),
// except that with all four toleranced the wall's sensitivity follows from
// the other three by the chain rule (the cavity depends on the wall only
// through the radii and the height): six volumes, some six times a tare
// table's row.
class TUncertaintyPropagation {
public:
  // With a tilted `mounting`, each moved tank is mounted the same way and
  // its volume is the tilted tank's at the gauge's level (the gauge at the
  // radius the mounting states, or the moved ring's middle). Raises what
  // CheckTolerances raises, what ProfileOf raises for a moved tank out of
  // range, and what SettingOf raises for a moved tank.
  TUncertaintyPropagation(const TTank& tank, const TTolerances& tolerances,
                          const std::optional<TMounting>& mounting = std::nullopt);

  // At a level in mm above the cavity's floor (as the gauge reads it, on a
  // tilted tank); at or above the cavity's height, on a level tank, the full
  // cavity. Raises EOverflow or EInvalidOp when a volume is out of range.
  TVolumeUncertainty AtLevel(double levelMm) const;

  TVolumeUncertainty OfTotal() const { return Propagate(Nominal.Height, true); }

private:
  TVolumeUncertainty Propagate(double levelMm, bool full) const;

  struct TMovedDimension {
    TTankField Field = TTankField::OuterDiameter;
    double ToleranceMm = 0;
    // How much the cavity's height grows per mm of the dimension: 0 for the
    // diameters, 1 for the overall height, −2 for the wall.
    int HeightRate = 0;
    // The moved tanks at x − h and x + h, and at x ± 2h on the side on which
    // the cavity grows, with the values of x as the moved tanks hold them
    // (the wall rounded to its double).
    TCavityProfile Minus, Plus, Far;
    // Each as the mounting sets it; none on a level tank.
    std::optional<TTiltSetting> MinusSetting, PlusSetting, FarSetting;
    long double XMinus = 0, X = 0, XPlus = 0, XFar = 0;
  };

  // ∂V/∂x in mm³ per mm. `nominalMm3` is the unmoved tank's volume at the
  // level, computed by the first dimension that needs it.
  long double Sensitivity(const TMovedDimension& dimension, double levelMm, bool full,
                          std::optional<double>& nominalMm3) const;

  TCavityProfile Nominal;
  std::optional<TTiltSetting> NominalSetting; // a tilted tank's; none on a level one
  std::vector<TMovedDimension> Moved; // the toleranced dimensions moved on their own
  // With all four toleranced, the wall's sensitivity follows from the
  // others' (see the constructor).
  bool WallFromChainRule = false;
  double WallToleranceMm = 0;
};

// The uncertainty of each level of a table (the tare table's rows, the table
// by volume's, the gauge's), in order. Raises as TUncertaintyPropagation.
std::vector<TVolumeUncertainty> TableUncertainty(const TTank& tank, const TTolerances& tolerances,
                                                 std::span<const double> levelsMm);

} // namespace torotare
