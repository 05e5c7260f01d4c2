#include "model/uncertainty.h"

#include "model/chebyshev.h"
#include "model/coverage.h"
#include "model/errors.h"
#include "model/float_guard.h"
#include "model/tilted_volume.h"
#include "model/volume.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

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

std::size_t IndexOf(TTankField field) {
  switch (field) {
  case TTankField::OuterDiameter:
    return 0;
  case TTankField::InnerDiameter:
    return 1;
  case TTankField::OverallHeight:
    return 2;
  default:
    return 3;
  }
}

// The tank with each dimension moved by its offset (in the order of
// TolerancedFields).
TTankDimensions MovedBy(TTankDimensions dimensions, const std::array<long double, 4>& offsets) {
  for (std::size_t i = 0; i < 4; ++i)
    if (offsets[i] != 0)
      dimensions = MovedTo(dimensions, TolerancedFields[i], DimensionOf(dimensions, TolerancedFields[i]) + offsets[i]);
  return dimensions;
}

// Each corner of the tolerances' box, as the offsets of the dimensions.
template <class F>
void ForEachCorner(const TTolerances& tolerances, F&& f) {
  std::array<long double, 4> a{};
  unsigned toleranced = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    a[i] = ToleranceOf(tolerances, TolerancedFields[i]);
    if (a[i] > 0)
      toleranced |= 1u << i;
  }
  for (unsigned corner = 0; corner < 16; ++corner) {
    if (corner & ~toleranced)
      continue;
    std::array<long double, 4> offsets{};
    for (std::size_t i = 0; i < 4; ++i)
      if (toleranced & (1u << i))
        offsets[i] = corner & (1u << i) ? a[i] : -a[i];
    f(offsets);
  }
}

// The cavity's end: strata of w, and the share the result aims at, a little
// above 95 % for the strata's straight pieces where the volume bends.
constexpr int EndStrata = 32;
constexpr double EndCoverage = CoverageProbability + 0.002;

// A tilted tank's ends: the sample, and the share of it that U holds (above
// 95 % by about the sample's own error on a quantile).
constexpr int SampleCount = 2048;
constexpr double SampledCoverage = CoverageProbability + 0.005;
constexpr int HaltonBases[] = {2, 3, 5, 7};

// The van der Corput radical inverse of k in `base`: the Halton sequence's
// coordinate, evenly spread over [0, 1) for k = 1, 2, ...
long double RadicalInverse(int k, int base) {
  long double result = 0, scale = 1.0L / base;
  for (; k > 0; k /= base, scale /= base)
    result += (k % base) * scale;
  return result;
}

} // namespace

std::string_view UncertaintyMethodText() {
  return "The expanded uncertainty U of each row is the half-width of the interval about the stated volume "
         "that holds 95 % of the tanks the tolerances allow, each tolerance taken as a rectangular "
         "distribution over its limits (JCGM 101:2008). Where the volume is smooth in the dimensions, their "
         "sensitivities are propagated (GUM 5.1) and U is the 95 % half-width of the sum of the rectangles "
         "they give, so that the coverage factor follows that distribution: about 1.65 where one tolerance "
         "dominates, 1.96 where many contribute alike (GUM G.6); U never exceeds the worst case. Within the "
         "height's tolerance below the roof, where some allowed tanks are already full, the volume along the "
         "cavity's height is computed as it is rather than by its derivative, and its distribution integrated; "
         "near a tilted tank's empty and full readings, the volumes of a sample of 2048 allowed tanks give U.";
}

TUncertaintyPropagation::TUncertaintyPropagation(const TTank& tank, const TTolerances& tolerances,
                                                 const std::optional<TMounting>& mounting)
    : Tank(tank), Tolerances(tolerances), Nominal(ProfileOf(tank)) {
  CheckTolerances(tank, tolerances);
  // At tilt 0 the tilted volume is the level tank's: the level's cheaper
  // differences serve.
  const bool tilted = mounting && mounting->TiltDeg != 0;
  if (tilted) {
    Mounting = mounting;
    NominalSetting = SettingOf(Nominal, *mounting);
  }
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
  const auto build = [&](TTankField field, double tolerance) {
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
    return moved;
  };
  for (const TTankField field : TolerancedFields) {
    const double tolerance = ToleranceOf(tolerances, field);
    if (!(tolerance > 0) || (field == TTankField::WallThickness && WallFromChainRule))
      continue;
    Moved.push_back(build(field, tolerance));
  }
  // The wall moves the radii as well as the height: at the cavity's end that
  // share stays linear, through the diameters' sensitivities.
  if (!tilted && tolerances.WallThicknessMm > 0)
    for (const TTankField field : {TTankField::OuterDiameter, TTankField::InnerDiameter})
      if (!(ToleranceOf(tolerances, field) > 0))
        Radii.push_back(build(field, 0));

  // Where a tilted tank of the box reads empty and full: the box's corners
  // bound the readings, each moving steadily with every dimension, and a
  // tenth of each band's width more keeps a row at its edge inside.
  if (tilted) {
    bool first = true;
    ForEachCorner(tolerances, [&](const std::array<long double, 4>& offsets) {
      const TCavityProfile profile = MakeCavityProfile(MovedBy(dimensions, offsets));
      const TLevelRange range = TiltedLevelRange(profile, SettingOf(profile, *mounting));
      if (first) {
        EmptyLowMm = EmptyHighMm = range.EmptyMm;
        FullLowMm = FullHighMm = range.FullMm;
        first = false;
      }
      EmptyLowMm = std::min(EmptyLowMm, range.EmptyMm);
      EmptyHighMm = std::max(EmptyHighMm, range.EmptyMm);
      FullLowMm = std::min(FullLowMm, range.FullMm);
      FullHighMm = std::max(FullHighMm, range.FullMm);
    });
    const double emptyMargin = 0.1 * (EmptyHighMm - EmptyLowMm), fullMargin = 0.1 * (FullHighMm - FullLowMm);
    EmptyLowMm -= emptyMargin;
    EmptyHighMm += emptyMargin;
    FullLowMm -= fullMargin;
    FullHighMm += fullMargin;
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

bool TUncertaintyPropagation::NearTiltedEnd(double levelMm) const {
  return (levelMm > EmptyLowMm && levelMm < EmptyHighMm) || (levelMm > FullLowMm && levelMm < FullHighMm);
}

TVolumeUncertainty TUncertaintyPropagation::Propagate(double levelMm, bool full) const {
  const TFloatGuard guard;
  std::optional<double> nominalMm3;
  TVolumeUncertainty result;
  long double sumOfSquares = 0, worstCase = 0;
  long double mm3PerMm[4] = {}; // in the order of TolerancedFields
  std::array<double, 4> halfWidths{};
  const auto add = [&](TTankField field, long double mm3, double toleranceMm) {
    const long double litresPerMm = mm3 / Mm3PerLitre;
    // A rectangular distribution over ±a has the standard uncertainty a/√3.
    const long double standard = litresPerMm * toleranceMm / sqrtl(3);
    sumOfSquares += standard * standard;
    worstCase += fabsl(litresPerMm) * toleranceMm;
    SensitivityOf(result.LitresPerMm, field) = Materialized(static_cast<double>(litresPerMm));
    mm3PerMm[IndexOf(field)] = mm3;
    halfWidths[IndexOf(field)] = static_cast<double>(fabsl(litresPerMm) * toleranceMm);
  };
  long double chain = 0; // −2·∂V/∂D + 2·∂V/∂d − 2·∂V/∂Hov
  for (const TMovedDimension& dimension : Moved) {
    const long double mm3 = Sensitivity(dimension, levelMm, full, nominalMm3);
    add(dimension.Field, mm3, dimension.ToleranceMm);
    chain += (dimension.Field == TTankField::InnerDiameter ? 2 : -2) * mm3;
  }
  if (WallFromChainRule)
    add(TTankField::WallThickness, chain, WallToleranceMm);

  const long double heightToleranceMm = Tolerances.OverallHeightMm + 2.0L * Tolerances.WallThicknessMm;
  if (!NominalSetting && !full && heightToleranceMm > 0 && levelMm < Nominal.Height &&
      levelMm > Nominal.Height - heightToleranceMm) {
    AtCavityEnd(levelMm, mm3PerMm, result);
  } else if (NominalSetting && NearTiltedEnd(levelMm)) {
    Sampled(levelMm, result);
  } else {
    result.StandardLitres = Materialized(static_cast<double>(sqrtl(sumOfSquares)));
    result.WorstCaseLitres = Materialized(static_cast<double>(worstCase));
    result.ExpandedLitres = std::min(RectangularSumCoverage(halfWidths), result.WorstCaseLitres);
  }
  result.CoverageFactor = result.StandardLitres > 0 ? result.ExpandedLitres / result.StandardLitres : 1;
  guard.Check();
  return result;
}

void TUncertaintyPropagation::AtCavityEnd(double levelMm, const long double (&mm3PerMm)[4],
                                          TVolumeUncertainty& row) const {
  const long double aD = Tolerances.OuterDiameterMm, ad = Tolerances.InnerDiameterMm,
                    aH = Tolerances.OverallHeightMm, at = Tolerances.WallThicknessMm;
  long double cD = mm3PerMm[IndexOf(TTankField::OuterDiameter)], cd = mm3PerMm[IndexOf(TTankField::InnerDiameter)];
  std::optional<double> nominalMm3;
  for (const TMovedDimension& radius : Radii)
    (radius.Field == TTankField::OuterDiameter ? cD : cd) = Sensitivity(radius, levelMm, false, nominalMm3);
  // The wall's effect through the radii alone, the cavity's height held: its
  // effect through the height is the w below.
  const long double ct = -2 * cD + 2 * cd;
  const long double aw = aH + 2 * at;

  // ψ(w) = V(level; Hov + w) − V(level), the moved tank's own volume: on the
  // low side of the kink a full tank below the level, its total; above it,
  // the level's volume. Each side is smooth: Chebyshev nodes interpolate it.
  const double nominal = VolumeAtLevel(Nominal, levelMm);
  const long double hov = Tank.Dimensions.OverallHeight;
  const auto psi = [&](long double w) {
    const TTankDimensions moved = MovedTo(Tank.Dimensions, TTankField::OverallHeight, hov + w);
    return static_cast<long double>(VolumeAtLevel(MakeCavityProfile(moved), levelMm)) - nominal;
  };
  const long double kink = static_cast<long double>(levelMm) - Nominal.Height;
  const TChebyshev below(psi, -aw, kink, 3), above(psi, kink, aw, 9);
  const auto interpolated = [&](long double w) { return w < kink ? below(w) : above(w); };

  // The strata of w = ΔHov − 2Δt, equally likely, and given w the wall's Δt
  // uniform between the ends that keep ΔHov = w + 2Δt within its tolerance.
  // Within a stratum the result s(w) = ψ(w) + c_t·E[Δt | w] runs nearly
  // straight between its values at the stratum's edges: a rectangle between
  // them, beside those of the diameters and of the wall given w.
  const auto wallGiven = [&](long double w) {
    std::pair<long double, long double> range{0, 0};
    if (at > 0 && aH == 0)
      range = {-w / 2, -w / 2};
    else if (at > 0)
      range = {std::max(-at, (-aH - w) / 2), std::min(at, (aH - w) / 2)};
    if (range.second < range.first)
      range.first = range.second = (range.first + range.second) / 2;
    return range;
  };
  const auto edge = [&](int e) {
    const long double w = e == 0 ? -aw : e == EndStrata ? aw : TwoRectanglesQuantile(static_cast<double>(aH), static_cast<double>(2 * at), static_cast<double>(e) / EndStrata);
    const auto [low, high] = wallGiven(w);
    return std::pair<long double, long double>{interpolated(w) + ct * (low + high) / 2, fabsl(ct) * (high - low) / 2};
  };
  const long double rest = fabsl(cD) * aD + fabsl(cd) * ad;
  TRectangularMixture strata;
  strata.Reserve(EndStrata);
  auto [previous, previousWall] = edge(0);
  long double worst = fabsl(previous) + previousWall + rest;
  for (int j = 0; j < EndStrata; ++j) {
    const auto [next, nextWall] = edge(j + 1);
    const auto [low, high] =
        wallGiven(TwoRectanglesQuantile(static_cast<double>(aH), static_cast<double>(2 * at), (j + 0.5) / EndStrata));
    const double widths[4] = {static_cast<double>(fabsl(cD) * aD), static_cast<double>(fabsl(cd) * ad),
                              static_cast<double>(fabsl(ct) * (high - low) / 2),
                              static_cast<double>(fabsl(next - previous) / 2)};
    strata.Add(static_cast<double>((previous + next) / 2), widths);
    worst = std::max(worst, fabsl(next) + nextWall + rest);
    previous = next;
  }
  // The box's ends along w, with the ψ of the tanks themselves.
  worst = std::max({worst, fabsl(psi(-aw) + ct * at) + rest, fabsl(psi(aw) - ct * at) + rest});

  row.Method = TUncertaintyMethod::CavityEnd;
  row.WorstCaseLitres = Materialized(static_cast<double>(worst / Mm3PerLitre));
  row.StandardLitres = Materialized(static_cast<double>(strata.StandardDeviation() / Mm3PerLitre));
  row.ExpandedLitres =
      std::min(Materialized(static_cast<double>(strata.Coverage(EndCoverage) / Mm3PerLitre)), row.WorstCaseLitres);
}

void TUncertaintyPropagation::Sampled(double levelMm, TVolumeUncertainty& row) const {
  const double nominal = TiltedVolumeAtLevel(Nominal, *NominalSetting, levelMm);
  const auto deviation = [&](const std::array<long double, 4>& offsets) {
    const TCavityProfile profile = MakeCavityProfile(MovedBy(Tank.Dimensions, offsets));
    return static_cast<long double>(TiltedVolumeAtLevel(profile, SettingOf(profile, *Mounting), levelMm)) - nominal;
  };
  std::vector<long double> sizes(SampleCount);
  long double sum = 0, sumOfSquares = 0, worst = 0;
  for (int k = 0; k < SampleCount; ++k) {
    std::array<long double, 4> offsets{};
    int base = 0;
    for (int i = 0; i < 4; ++i) {
      const long double a = ToleranceOf(Tolerances, TolerancedFields[i]);
      if (a > 0)
        offsets[i] = (2 * RadicalInverse(k + 1, HaltonBases[base++]) - 1) * a;
    }
    const long double y = deviation(offsets);
    sum += y;
    sumOfSquares += y * y;
    sizes[k] = fabsl(y);
    worst = std::max(worst, sizes[k]);
  }
  ForEachCorner(Tolerances, [&](const std::array<long double, 4>& offsets) { worst = std::max(worst, fabsl(deviation(offsets))); });
  const std::size_t index = static_cast<std::size_t>(ceill(SampledCoverage * SampleCount)) - 1;
  std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(index), sizes.end());
  const long double mean = sum / SampleCount;
  row.Method = TUncertaintyMethod::Sampled;
  row.WorstCaseLitres = Materialized(static_cast<double>(worst / Mm3PerLitre));
  row.StandardLitres =
      Materialized(static_cast<double>(sqrtl(std::max(sumOfSquares / SampleCount - mean * mean, 0.0L)) / Mm3PerLitre));
  row.ExpandedLitres = std::min(Materialized(static_cast<double>(sizes[index] / Mm3PerLitre)), row.WorstCaseLitres);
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
