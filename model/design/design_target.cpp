#include "model/design/design_target.h"

#include "model/design/design_errors.h"
#include "model/tank_inputs.h"
#include "model/volume.h"

#include <cmath>

namespace torotare::design {

void CheckFillPercent(double fillPercent) {
  if (std::isnan(fillPercent))
    throw EDesignInput("The fill limit is not a number");
  if (!(fillPercent > 0 && fillPercent <= 100))
    throw EDesignInput("The fill limit must be more than 0 and at most 100 %");
}

void CheckTarget(const TVolumeTarget& target) {
  if (!std::isfinite(target.VolumeMm3))
    throw EDesignInput("The wanted volume is not a number");
  if (!(target.VolumeMm3 > 0))
    throw EDesignInput("The wanted volume must be more than 0");
  CheckFillPercent(target.FillPercent);
}

// FillLevelAtPercent's own product, so that the usable volume designed for is
// the one the fill limit's row then shows.
double UsableMm3(double totalMm3, double fillPercent) {
  if (fillPercent == 100)
    return totalMm3;
  return static_cast<double>(totalMm3 * static_cast<long double>(fillPercent) / 100);
}

double HeldMm3(const TCavityProfile& profile, TVolumeKind kind, double fillPercent) {
  const double total = VolumeAtLevel(profile, profile.Height);
  return kind == TVolumeKind::Total ? total : UsableMm3(total, fillPercent);
}

double FractionOfPosition(long double position) { return static_cast<double>(position / SliderMaximum); }

double PositionOfFraction(double fraction) {
  // The quotient's rounding can leave the product an ulp off the whole
  // position it came from (110/200 gives 110.00000000000001).
  const long double position = static_cast<long double>(fraction) * SliderMaximum;
  const long double whole = roundl(position);
  if (whole >= 0 && whole <= SliderMaximum && FractionOfPosition(whole) == fraction)
    return static_cast<double>(whole);
  return static_cast<double>(position);
}

std::optional<TTank> WholeTankOf(const TTankDimensions& dimensions) {
  const double shape = PositionOfFraction(dimensions.Shape);
  const double fullness = PositionOfFraction(dimensions.Fullness);
  const auto whole = [](double position, double fraction) {
    return position >= 0 && position <= SliderMaximum && position == std::floor(position) &&
           SliderFraction(static_cast<int>(position), SliderMaximum) == fraction;
  };
  if (!whole(shape, dimensions.Shape) || !whole(fullness, dimensions.Fullness))
    return std::nullopt;
  TTank tank;
  tank.Dimensions = dimensions;
  tank.ShapePosition = static_cast<int>(shape);
  tank.FullnessPosition = static_cast<int>(fullness);
  return tank;
}

} // namespace torotare::design
