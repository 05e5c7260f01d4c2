#include "model/uncertainty.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/tilted_volume.h"
#include "model/volume.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace torotare {

namespace {

// Of the length over which the volume bends: see the class's comment.
constexpr long double RelativeStep = 1e-5L;

// A row closer to the cavity's height than this many steps of the height
// takes the one-sided difference.
constexpr long double ClampMarginSteps = 8;

constexpr long double Mm3PerLitre = 1e6L;

long double DimensionOf(const TTankDimensions& dimensions, TTankField field) {
  switch (field) {
  case TTankField::OuterDiameter:
    return dimensions.OuterDiameter;
  case TTankField::InnerDiameter:
    return dimensions.InnerDiameter;
  case TTankField::OverallHeight:
    return dimensions.OverallHeight;
  case TTankField::WallThickness:
    return dimensions.WallThickness;
  default:
    assert(false && "only the four lengths carry tolerances");
    return 0;
  }
}

// The tank with one dimension set to `value`; the wall rounded to its double
// as every read rounds it.
TTankDimensions MovedTo(TTankDimensions dimensions, TTankField field, long double value) {
  switch (field) {
  case TTankField::OuterDiameter:
    dimensions.OuterDiameter = value;
    break;
  case TTankField::InnerDiameter:
    dimensions.InnerDiameter = value;
    break;
  case TTankField::OverallHeight:
    dimensions.OverallHeight = value;
    break;
  case TTankField::WallThickness:
    dimensions.WallThickness = RoundedWallThickness(value);
    break;
  default:
    assert(false && "only the four lengths carry tolerances");
  }
  return dimensions;
}

double& SensitivityOf(TSensitivities& sensitivities, TTankField field) {
  switch (field) {
  case TTankField::OuterDiameter:
    return sensitivities.OuterDiameter;
  case TTankField::InnerDiameter:
    return sensitivities.InnerDiameter;
  case TTankField::OverallHeight:
    return sensitivities.OverallHeight;
  default:
    return sensitivities.WallThickness;
  }
}

double ToleranceOf(const TTolerances& tolerances, TTankField field) {
  switch (field) {
  case TTankField::OuterDiameter:
    return tolerances.OuterDiameterMm;
  case TTankField::InnerDiameter:
    return tolerances.InnerDiameterMm;
  case TTankField::OverallHeight:
    return tolerances.OverallHeightMm;
  default:
    return tolerances.WallThicknessMm;
  }
}

constexpr TTankField TolerancedFields[] = {TTankField::OuterDiameter, TTankField::InnerDiameter,
                                           TTankField::OverallHeight, TTankField::WallThickness};

// The volume at `levelMm` (the tilted tank's at its gauge, with a setting),
// or the full cavity's, which no mounting changes.
double VolumeOf(const TCavityProfile& profile, const std::optional<TTiltSetting>& setting, double levelMm,
                bool full) {
  if (full || !setting)
    return VolumeAtLevel(profile, full ? profile.Height : levelMm);
  return TiltedVolumeAtLevel(profile, *setting, levelMm);
}

} // namespace

void CheckTolerances(const TTolerances& tolerances) {
  for (const TTankField field : TolerancedFields) {
    const double tolerance = ToleranceOf(tolerances, field);
    if (!std::isfinite(tolerance))
      throw EFieldFault<ECalibrationInput>(ECalibrationInput("A tolerance is not a number"), field);
    if (tolerance < 0)
      throw EFieldFault<ECalibrationInput>(ECalibrationInput("A tolerance cannot be negative"), field);
  }
}

TUncertaintyPropagation::TUncertaintyPropagation(const TTank& tank, const TTolerances& tolerances,
                                                 const std::optional<TMounting>& mounting)
    : Nominal(ProfileOf(tank)) {
  CheckTolerances(tolerances);
  // At tilt 0 the tilted volume is the level tank's: the level's cheaper
  // differences serve.
  const bool tilted = mounting && mounting->TiltDeg != 0;
  if (tilted)
    NominalSetting = SettingOf(Nominal, *mounting);
  const TTankDimensions& dimensions = tank.Dimensions;

  // The lengths over which the volume bends across and along the axis; for
  // a cavity that holds nothing, the tank's own size.
  const long double size = std::max({fabsl(dimensions.OuterDiameter), fabsl(dimensions.InnerDiameter),
                                     fabsl(dimensions.OverallHeight), 1.0L});
  const long double width = static_cast<long double>(Nominal.OuterRadius) - Nominal.InnerRadius;
  const long double across = width > 0 ? width : size;
  const long double along = Nominal.Height > 0 ? Nominal.Height : size;

  // The cavity is a function of R = D/2 − t, r = d/2 + t and H = Hov − 2t,
  // the level held above the floor, so ∂V/∂t = −2·∂V/∂D + 2·∂V/∂d − 2·∂V/∂Hov:
  // with the three others computed, the wall's costs no volume of its own.
  WallFromChainRule = tolerances.OuterDiameterMm > 0 && tolerances.InnerDiameterMm > 0 &&
                      tolerances.OverallHeightMm > 0 && tolerances.WallThicknessMm > 0;
  WallToleranceMm = tolerances.WallThicknessMm;
  for (const TTankField field : TolerancedFields) {
    const double tolerance = ToleranceOf(tolerances, field);
    if (!(tolerance > 0) || (field == TTankField::WallThickness && WallFromChainRule))
      continue;
    TMovedDimension moved;
    moved.Field = field;
    moved.ToleranceMm = tolerance;
    long double bend = across;
    if (field == TTankField::OverallHeight) {
      moved.HeightRate = 1;
      bend = along;
    } else if (field == TTankField::WallThickness) {
      moved.HeightRate = -2;
      bend = std::min(across, along);
    }
    const long double step = RelativeStep * bend;
    const long double x = DimensionOf(dimensions, field);
    const auto at = [&](long double value, TCavityProfile& profile, std::optional<TTiltSetting>& setting) {
      const TTankDimensions movedDimensions = MovedTo(dimensions, field, value);
      profile = MakeCavityProfile(movedDimensions);
      if (tilted)
        setting = SettingOf(profile, *mounting);
      return DimensionOf(movedDimensions, field);
    };
    moved.X = x;
    moved.XMinus = at(x - step, moved.Minus, moved.MinusSetting);
    moved.XPlus = at(x + step, moved.Plus, moved.PlusSetting);
    // A tilted tank's volume meets its clamp at the gauge's full reading, not
    // at the cavity's height, and within a step of it only: the central
    // difference serves there.
    if (moved.HeightRate != 0 && !tilted)
      moved.XFar = at(x + (moved.HeightRate > 0 ? 2 : -2) * step, moved.Far, moved.FarSetting);
    Moved.push_back(moved);
  }
}

long double TUncertaintyPropagation::Sensitivity(const TMovedDimension& dimension, double levelMm, bool full,
                                                 std::optional<double>& nominalMm3) const {
  const long double stepMm = (dimension.XPlus - dimension.XMinus) / 2;
  const bool nearTop = dimension.HeightRate != 0 && !full && !NominalSetting &&
                       static_cast<long double>(Nominal.Height) - levelMm <
                           ClampMarginSteps * std::abs(dimension.HeightRate) * stepMm;
  if (!nearTop) {
    const long double plus = VolumeOf(dimension.Plus, dimension.PlusSetting, levelMm, full);
    const long double minus = VolumeOf(dimension.Minus, dimension.MinusSetting, levelMm, full);
    return (plus - minus) / (dimension.XPlus - dimension.XMinus);
  }

  // The derivative at x0 of the parabola through x0 and the two moved tanks
  // on the side on which the cavity grows, exact for any spacing of the three.
  if (!nominalMm3)
    nominalMm3 = VolumeAtLevel(Nominal, levelMm);
  const bool up = dimension.HeightRate > 0;
  const long double x0 = dimension.X, x1 = up ? dimension.XPlus : dimension.XMinus, x2 = dimension.XFar;
  const long double f0 = *nominalMm3;
  const long double f1 = VolumeAtLevel(up ? dimension.Plus : dimension.Minus, levelMm);
  const long double f2 = VolumeAtLevel(dimension.Far, levelMm);
  return f0 * (1 / (x0 - x1) + 1 / (x0 - x2)) + f1 * (x0 - x2) / ((x1 - x0) * (x1 - x2)) +
         f2 * (x0 - x1) / ((x2 - x0) * (x2 - x1));
}

TVolumeUncertainty TUncertaintyPropagation::AtLevel(double levelMm) const {
  assert(!std::isnan(levelMm));
  // A tilted tank's gauge may read the height with room left under the
  // high side's roof; its volume reaches the total by itself.
  return Propagate(levelMm, !NominalSetting && levelMm >= Nominal.Height);
}

TVolumeUncertainty TUncertaintyPropagation::Propagate(double levelMm, bool full) const {
  const TFloatGuard guard;
  std::optional<double> nominalMm3;
  TVolumeUncertainty result;
  long double sumOfSquares = 0, worstCase = 0;
  const auto add = [&](TTankField field, long double mm3PerMm, double toleranceMm) {
    const long double litresPerMm = mm3PerMm / Mm3PerLitre;
    // A rectangular distribution over ±a has the standard uncertainty a/√3.
    const long double standard = litresPerMm * toleranceMm / sqrtl(3);
    sumOfSquares += standard * standard;
    worstCase += fabsl(litresPerMm) * toleranceMm;
    SensitivityOf(result.LitresPerMm, field) = Materialized(static_cast<double>(litresPerMm));
  };
  long double chain = 0; // −2·∂V/∂D + 2·∂V/∂d − 2·∂V/∂Hov
  for (const TMovedDimension& dimension : Moved) {
    const long double mm3PerMm = Sensitivity(dimension, levelMm, full, nominalMm3);
    add(dimension.Field, mm3PerMm, dimension.ToleranceMm);
    chain += (dimension.Field == TTankField::InnerDiameter ? 2 : -2) * mm3PerMm;
  }
  if (WallFromChainRule)
    add(TTankField::WallThickness, chain, WallToleranceMm);
  result.ExpandedLitres = Materialized(static_cast<double>(2 * sqrtl(sumOfSquares)));
  result.WorstCaseLitres = Materialized(static_cast<double>(worstCase));
  guard.Check();
  return result;
}

std::vector<TVolumeUncertainty> TableUncertainty(const TTank& tank, const TTolerances& tolerances,
                                                 std::span<const double> levelsMm) {
  const TUncertaintyPropagation propagation(tank, tolerances);
  std::vector<TVolumeUncertainty> rows;
  rows.reserve(levelsMm.size());
  for (const double level : levelsMm)
    rows.push_back(propagation.AtLevel(level));
  return rows;
}

} // namespace torotare
