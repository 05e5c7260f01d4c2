#include "model/tolerances.h"

#include "model/number_text.h"

#include <cmath>

namespace torotare {

namespace {

const char* DimensionName(TTankField field) {
  switch (field) {
  case TTankField::OuterDiameter: return "outer diameter";
  case TTankField::InnerDiameter: return "inner diameter";
  case TTankField::OverallHeight: return "overall height";
  default: return "wall thickness";
  }
}

} // namespace

std::optional<TToleranceProblem> ToleranceProblem(const TTank& tank, const TTolerances& t) {
  using enum TTankField;
  const struct {
    TTankField Field;
    long double Tolerance, Dimension;
  } fields[] = {{OuterDiameter, t.OuterDiameterMm, tank.Dimensions.OuterDiameter},
                {InnerDiameter, t.InnerDiameterMm, tank.Dimensions.InnerDiameter},
                {OverallHeight, t.OverallHeightMm, tank.Dimensions.OverallHeight},
                {WallThickness, t.WallThicknessMm, tank.Dimensions.WallThickness}};
  for (const auto& f : fields) {
    if (!std::isfinite(f.Tolerance))
      return TToleranceProblem{f.Field, TToleranceFault::NotANumber, 0};
    if (f.Tolerance < 0)
      return TToleranceProblem{f.Field, TToleranceFault::Negative, 0};
  }
  for (const auto& f : fields)
    if (f.Tolerance > 0 && f.Tolerance >= f.Dimension)
      return TToleranceProblem{f.Field,
                               f.Field == WallThickness ? TToleranceFault::LeavesNoWall
                                                        : TToleranceFault::AtLeastTheDimension,
                               static_cast<double>(std::max(f.Dimension, 0.0L))};

  // The smallest cavity: R = (D − a_D)/2 − (t + a_t), r = (d + a_d)/2 + (t + a_t),
  // H = (Hov − a_H) − 2(t + a_t). Each limit solves its condition for one
  // tolerance with the others as given.
  const long double D = tank.Dimensions.OuterDiameter, d = tank.Dimensions.InnerDiameter,
                    H = tank.Dimensions.OverallHeight, w = tank.Dimensions.WallThickness;
  const long double aD = t.OuterDiameterMm, ad = t.InnerDiameterMm, aH = t.OverallHeightMm, aw = t.WallThicknessMm;
  const auto blame = [](TToleranceFault fault, std::initializer_list<std::pair<TTankField, long double>> limits,
                        const TTolerances& tolerances) -> std::optional<TToleranceProblem> {
    // The first toleranced one whose limit leaves room; the first toleranced
    // one if none does (the tank as drawn then has no cavity to keep).
    std::optional<TToleranceProblem> first;
    for (const auto& [field, limit] : limits) {
      const double tolerance = field == TTankField::OuterDiameter   ? tolerances.OuterDiameterMm
                               : field == TTankField::InnerDiameter ? tolerances.InnerDiameterMm
                               : field == TTankField::OverallHeight ? tolerances.OverallHeightMm
                                                                    : tolerances.WallThicknessMm;
      if (!(tolerance > 0))
        continue;
      const TToleranceProblem problem{field, fault, static_cast<double>(std::max(limit, 0.0L))};
      if (limit > 0)
        return problem;
      if (!first)
        first = problem;
    }
    return first;
  };
  if (aD > 0 || ad > 0 || aw > 0) {
    const long double spare = D - d - 4 * w; // the cavity's width, twice, as drawn
    if (!(spare - aD - ad - 4 * aw > 0))
      if (auto problem = blame(TToleranceFault::LeavesNoCavityWidth,
                               {{OuterDiameter, spare - ad - 4 * aw}, {InnerDiameter, spare - aD - 4 * aw},
                                {WallThickness, (spare - aD - ad) / 4}},
                               t))
        return problem;
  }
  if (aH > 0 || aw > 0) {
    const long double spare = H - 2 * w;
    if (!(spare - aH - 2 * aw > 0))
      if (auto problem = blame(TToleranceFault::LeavesNoCavityHeight,
                               {{OverallHeight, spare - 2 * aw}, {WallThickness, (spare - aH) / 2}}, t))
        return problem;
  }
  return std::nullopt;
}

std::string ToleranceProblemText(const TToleranceProblem& problem) {
  const std::string name = DimensionName(problem.Field);
  const std::string limit = FloatToStr(problem.LimitMm, ".") + " mm";
  switch (problem.Fault) {
  case TToleranceFault::NotANumber:
    return "A tolerance is not a number";
  case TToleranceFault::Negative:
    return "A tolerance cannot be negative";
  case TToleranceFault::AtLeastTheDimension:
    return "The " + name + "'s tolerance must be less than " + limit + ", the " + name + " itself";
  case TToleranceFault::LeavesNoWall:
    return "The wall thickness's tolerance must be less than " + limit + ": the thinnest wall would be none";
  case TToleranceFault::LeavesNoCavityWidth:
    return "The " + name + "'s tolerance must be less than " + limit +
           ": with the other tolerances the narrowest tank would have no cavity between its walls";
  case TToleranceFault::LeavesNoCavityHeight:
    return "The " + name + "'s tolerance must be less than " + limit +
           ": with the other tolerances the lowest tank would have no cavity between its floor and roof";
  }
  return {};
}

void CheckTolerances(const TTank& tank, const TTolerances& tolerances) {
  if (const auto problem = ToleranceProblem(tank, tolerances))
    throw EFieldFault<EToleranceOutOfRange>(EToleranceOutOfRange(*problem), problem->Field);
}

} // namespace torotare
