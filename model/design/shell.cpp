#include "model/design/shell.h"

#include "model/design/design_errors.h"
#include "model/design/quarter_ellipse.h"
#include "model/field_blame.h"
#include "model/level_for_volume.h"
#include "model/volume.h"

#include <algorithm>
#include <cmath>

namespace torotare::design {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double KgPerLitreMm3 = 1e-6L; // kg per mm³ at 1 kg/l

// ∮x ds and ∮x dθ along the cavity's boundary, about the axis.
struct TBoundaryMoments {
  long double Length = 0;
  long double Turn = 0;
};

TBoundaryMoments MomentsOf(const TCavityProfile& p) {
  const long double R = p.OuterRadius, r = p.InnerRadius, H = p.Height, c = p.OuterCornerHeight;
  const long double outerWidth = p.OuterCornerWidth, innerWidth = p.InnerCornerWidth;
  const long double outerCentre = R - outerWidth, innerCentre = r + innerWidth;
  const TQuarterEllipse outer = QuarterEllipse(outerWidth, c);
  const TQuarterEllipse inner = QuarterEllipse(innerWidth, p.InnerCornerHeight);

  TBoundaryMoments m;
  // The two straight walls, the flat floor and roof between the corners'
  // ends (nothing where the arcs meet), then the four corners, the outer ones
  // bulging away from the axis and the inner ones toward it.
  m.Length = (R + r) * (H - 2 * c) + (outerCentre * outerCentre - innerCentre * innerCentre) +
             2 * (outerCentre * outer.Length + outer.WidthMoment) +
             2 * (innerCentre * inner.Length - inner.WidthMoment);
  // Only the corners turn the boundary: a quarter turn each.
  m.Turn = 2 * (outerCentre * Pi / 2 + outer.WidthTurn) + 2 * (innerCentre * Pi / 2 - inner.WidthTurn);
  return m;
}

struct TShellValues {
  long double AreaMm2 = 0;
  long double SteelMm3 = 0;
  long double UsableMm3 = 0;
};

// The outside's area and the band's moment, each times 2π (Pappus).
TShellValues ShellOf(const TCavityProfile& cavity, long double t) {
  const TBoundaryMoments m = MomentsOf(cavity);
  TShellValues v;
  v.AreaMm2 = 2 * Pi * (m.Length + t * m.Turn);
  v.SteelMm3 = 2 * Pi * (t * m.Length + t * t / 2 * m.Turn);
  return v;
}

TShellValues ValuesOf(const TTankDimensions& tank, double fillPercent) {
  if (tank.WallThickness < 0)
    throw EDesignInput("The wall thickness cannot be negative");
  if (tank.InnerDiameter < 0)
    throw EDesignInput("The inner diameter cannot be negative");
  const TCavityProfile profile = MakeCavityProfile(tank);
  const double total = VolumeAtLevel(profile, profile.Height);
  if (!(profile.Height > 0) || !(profile.OuterRadius > profile.InnerRadius))
    throw EEmptyCavity(total);
  TShellValues v = ShellOf(profile, tank.WallThickness);
  v.UsableMm3 = UsableMm3(total, fillPercent);
  return v;
}

void CheckDensity(double densityKgPerL, const char* notANumber, const char* notPositive) {
  if (std::isnan(densityKgPerL) || std::isinf(densityKgPerL))
    throw EDesignInput(notANumber);
  if (!(densityKgPerL > 0))
    throw EDesignInput(notPositive);
}

// The tank with one of its four lengths moved by `delta`; the wall rounded
// to its double as a read rounds it.
TTankDimensions Moved(TTankDimensions tank, TTankField field, long double delta) {
  switch (field) {
  case TTankField::OuterDiameter:
    tank.OuterDiameter += delta;
    break;
  case TTankField::InnerDiameter:
    tank.InnerDiameter += delta;
    break;
  case TTankField::OverallHeight:
    tank.OverallHeight += delta;
    break;
  default:
    tank.WallThickness = RoundedWallThickness(tank.WallThickness + delta);
    break;
  }
  return tank;
}

} // namespace

TShellGeometry ShellGeometryOf(const TCavityProfile& cavity, double wallThicknessMm) {
  const TShellValues v = ShellOf(cavity, wallThicknessMm);
  return {static_cast<double>(v.AreaMm2), static_cast<double>(v.SteelMm3)};
}

TShellGeometry ShellGeometryOf(const TTankDimensions& tank) {
  const TShellValues v = ValuesOf(tank, 100);
  return {static_cast<double>(v.AreaMm2), static_cast<double>(v.SteelMm3)};
}

TShellFigures ShellFiguresOf(const TTankDimensions& tank, const TShellRequest& request) {
  CheckTolerances(TTank{tank}, request.Tolerances);
  CheckFillPercent(request.FillPercent);
  CheckDensity(request.SteelDensityKgPerL, "The steel's density is not a number",
               "The steel's density must be more than 0");
  if (request.ProductDensityKgPerL)
    CheckDensity(*request.ProductDensityKgPerL, "The product's density is not a number",
                 "The product's density must be more than 0");

  const TShellValues nominal = ValuesOf(tank, request.FillPercent);
  const long double steelDensity = request.SteelDensityKgPerL * KgPerLitreMm3;
  const long double productDensity = request.ProductDensityKgPerL.value_or(0) * KgPerLitreMm3;

  // Per length: ∂/∂x of the area, the steel and the gross mass, each times
  // a/√3; the step is 10⁻⁵ of the length over which the shell bends in that
  // direction (the cavity's width across the axis, its height along it), as
  // the volume's uncertainty takes it.
  const TCavityProfile profile = MakeCavityProfile(tank);
  const long double across = static_cast<long double>(profile.OuterRadius) - profile.InnerRadius;
  const long double along = profile.Height;
  const struct {
    TTankField Field;
    double ToleranceMm;
    long double StepMm;
    long double RoomBelowMm; // how far the length can step down: a wall or a hole no less than 0
  } lengths[] = {
      {TTankField::OuterDiameter, request.Tolerances.OuterDiameterMm, across * 1e-5L, across},
      {TTankField::InnerDiameter, request.Tolerances.InnerDiameterMm, across * 1e-5L, tank.InnerDiameter},
      {TTankField::OverallHeight, request.Tolerances.OverallHeightMm, along * 1e-5L, along},
      {TTankField::WallThickness, request.Tolerances.WallThicknessMm, std::min(across, along) * 1e-5L,
       tank.WallThickness},
  };
  long double areaSum = 0, steelSum = 0, grossSum = 0;
  for (const auto& length : lengths) {
    if (!(length.ToleranceMm > 0))
      continue;
    // A wall or a hole too thin to step below: the forward difference.
    const long double up = length.StepMm, down = std::min(length.StepMm, length.RoomBelowMm);
    const TShellValues plus = ValuesOf(Moved(tank, length.Field, up), request.FillPercent);
    const TShellValues minus = ValuesOf(Moved(tank, length.Field, -down), request.FillPercent);
    const long double perTolerance = length.ToleranceMm / sqrtl(3) / (up + down);
    const auto spread = [&](long double high, long double low) {
      const long double u = (high - low) * perTolerance;
      return u * u;
    };
    areaSum += spread(plus.AreaMm2, minus.AreaMm2);
    steelSum += spread(plus.SteelMm3, minus.SteelMm3);
    grossSum += spread(steelDensity * plus.SteelMm3 + productDensity * plus.UsableMm3,
                       steelDensity * minus.SteelMm3 + productDensity * minus.UsableMm3);
  }

  TShellFigures figures;
  figures.OuterAreaMm2 = static_cast<double>(nominal.AreaMm2);
  figures.OuterAreaUMm2 = static_cast<double>(2 * sqrtl(areaSum));
  figures.SteelMm3 = static_cast<double>(nominal.SteelMm3);
  figures.SteelUMm3 = static_cast<double>(2 * sqrtl(steelSum));
  figures.SteelMassKg = static_cast<double>(steelDensity * nominal.SteelMm3);
  figures.SteelMassUKg = static_cast<double>(steelDensity * 2 * sqrtl(steelSum));
  if (request.ProductDensityKgPerL) {
    const long double product = productDensity * nominal.UsableMm3;
    figures.ProductMassKg = static_cast<double>(product);
    figures.GrossMassKg = static_cast<double>(steelDensity * nominal.SteelMm3 + product);
    figures.GrossMassUKg = static_cast<double>(2 * sqrtl(grossSum));
  }
  return figures;
}

} // namespace torotare::design
