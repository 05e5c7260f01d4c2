#pragma once

#include "model/field_blame.h"
#include "model/mounting.h"
#include "model/profile.h"
#include "model/tank.h"
#include "model/tolerances.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace torotare {

// ∂V/∂x in litres per mm of each dimension. Only the toleranced dimensions'
// are computed; the others stay 0.
struct TSensitivities {
  double OuterDiameter = 0;
  double InnerDiameter = 0;
  double OverallHeight = 0;
  double WallThickness = 0;
};

// How a row's U was found (see TUncertaintyPropagation).
enum class TUncertaintyMethod {
  // The law of propagation (GUM 5.1) and the distribution of the sum of the
  // rectangles it gives.
  Linear,
  // Within the height's tolerance of the level tank's roof, where a moved
  // tank may be full below the row: the volume along the cavity's height
  // computed as it is, the rest propagated.
  CavityEnd,
  // Near a tilted tank's empty or full reading: the volumes of a sample of
  // the tanks the tolerances allow.
  Sampled,
};

// What the tolerances do to the litres held at one level.
struct TVolumeUncertainty {
  // U: the half-width of the interval about the stated litres that holds 95 %
  // (CoverageProbability) of the tanks the tolerances allow, each tolerance
  // ±a a rectangular distribution. Never more than the worst case.
  double ExpandedLitres = 0;
  // The largest difference any tank within the tolerances makes: Σ|∂V/∂x|·a
  // on a linear row, every dimension at the end that moves the volume the
  // same way.
  double WorstCaseLitres = 0;
  // u: the standard deviation of that distribution, and k = U/u (1 when u
  // is 0). A dominant rectangle gives k = 1.65, many alike tend to 1.96.
  double StandardLitres = 0;
  double CoverageFactor = 1;
  TUncertaintyMethod Method = TUncertaintyMethod::Linear;
  TSensitivities LitresPerMm;
};

// How U is found, in one English paragraph for a certificate.
std::string_view UncertaintyMethodText();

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
// errors meet, within 10⁻⁸ of the sensitivity on the default tank.
//
// U on a smooth row is the 95 % half-width of the sum of the rectangles
// ±|∂V/∂x|·a (RectangularSumCoverage): k = 2 would overstate a dominant
// rectangle (2/√3·a, beyond the worst case a) and the normal 1.96 many.
//
// Within the tolerance of the cavity's height below the roof of a level
// tank (H − a_H − 2a_t < level < H) some allowed tanks are full below the
// level and hold their own total, others hold the level's volume: the volume
// has a kink along the cavity's height that no derivative at the nominal
// tank sees (a flat roof's row 1 mm below it has ∂V/∂H = 0, yet a tank 2 mm
// lower is full and holds less). There the volume along the height,
// ψ(w) = V(level; H + w) − V, is computed as it is (at Chebyshev nodes on
// each side of the kink, interpolated between), the diameters and the
// wall's effect on the radii stay linear, and the distribution of
//   ΔV = c_D·ΔD + c_d·Δd + c_t·Δt + ψ(ΔHov − 2Δt)
// is integrated over 32 strata of equal probability of w = ΔHov − 2Δt, the
// rest given w a sum of rectangles in closed form: the diameters', the
// wall's given w, and the result's own run across the stratum.
//
// A tilted tank's rows near its empty or full reading (where the gauge's
// reading of some allowed tank's empty or full tank falls) take the
// volumes of 2,048 tanks of a Halton sample of the tolerances' box
// themselves, U the half-width holding 95.5 % of them.
//
// A smooth row costs two volumes per toleranced dimension (three near the
// top), except that with all four toleranced the wall's sensitivity follows
// from the other three by the chain rule (the cavity depends on the wall only
// through the radii and the height): six volumes, some six times a tare
// table's row. A row at the cavity's end costs some twelve more.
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

  // The rows of Method CavityEnd and Sampled; `linear` holds the row's
  // sensitivities, in mm³ per mm, and is completed.
  void AtCavityEnd(double levelMm, const long double (&mm3PerMm)[4], TVolumeUncertainty& row) const;
  void Sampled(double levelMm, TVolumeUncertainty& row) const;
  bool NearTiltedEnd(double levelMm) const;

  TTank Tank;
  TTolerances Tolerances;
  std::optional<TMounting> Mounting; // a tilted one; none on a level tank
  TCavityProfile Nominal;
  std::optional<TTiltSetting> NominalSetting; // a tilted tank's; none on a level one
  std::vector<TMovedDimension> Moved; // the toleranced dimensions moved on their own
  // The diameters moved though untoleranced, for the wall's effect on the
  // radii at the cavity's end.
  std::vector<TMovedDimension> Radii;
  // With all four toleranced, the wall's sensitivity follows from the
  // others' (see the constructor).
  bool WallFromChainRule = false;
  double WallToleranceMm = 0;
  // The tilted tank's readings of empty and full over the tolerances' box.
  double EmptyLowMm = 0, EmptyHighMm = 0, FullLowMm = 0, FullHighMm = 0;
};

// The uncertainty of each level of a table (the tare table's rows, the table
// by volume's, the gauge's), in order. Raises as TUncertaintyPropagation.
std::vector<TVolumeUncertainty> TableUncertainty(const TTank& tank, const TTolerances& tolerances,
                                                 std::span<const double> levelsMm);

} // namespace torotare
