#include "model/profile.h"

#include "model/float_guard.h"

namespace torotare {

namespace {

// Rounds an extended-precision result to the double a field stores, and
// raises if that rounding (or anything before it) overflowed or was invalid.
double Store(long double value) {
  double stored = static_cast<double>(value);
  Materialize(stored);
  CheckFloatingPoint();
  return stored;
}

class TDimensionsSource final : public TDimensionSource {
public:
  explicit TDimensionsSource(const TTankDimensions& dimensions) : Dimensions(dimensions) {}
  double WallThickness() override { return Dimensions.WallThickness; }
  long double OuterDiameter() override { return Dimensions.OuterDiameter; }
  long double InnerDiameter() override { return Dimensions.InnerDiameter; }
  long double OverallHeight() override { return Dimensions.OverallHeight; }
  double Shape() override { return Dimensions.Shape; }
  double Fullness() override { return Dimensions.Fullness; }

private:
  const TTankDimensions& Dimensions;
};

} // namespace

double RoundedWallThickness(long double wallThickness) {
  ClearFloatingPoint();
  return Store(wallThickness);
}

double SliderFraction(int position, int maximum) {
  ClearFloatingPoint();
  return Store(static_cast<long double>(position) / maximum);
}

void StoreProfile(TDimensionSource& source, TCavityProfile& profile) {
  const long double wall = source.WallThickness();

  const long double outerDiameter = source.OuterDiameter();
  ClearFloatingPoint();
  profile.OuterRadius = Store(outerDiameter * 0.5L - wall);

  const long double innerDiameter = source.InnerDiameter();
  ClearFloatingPoint();
  profile.InnerRadius = Store(innerDiameter * 0.5L + wall);

  const long double overallHeight = source.OverallHeight();
  ClearFloatingPoint();
  profile.Height = Store(overallHeight - 2 * wall);

  const long double shape = source.Shape();
  const long double fullness = source.Fullness();
  ClearFloatingPoint();
  // The cavity's width is itself a stored double before the widths use it.
  const long double width = Store(static_cast<long double>(profile.OuterRadius) - profile.InnerRadius);
  profile.OuterCornerWidth = Store(shape < 0.5L ? shape * width : (1 - shape) * width);
  profile.InnerCornerWidth = Store((1 - shape) * width);
  profile.OuterCornerHeight = Store(((1 - fullness) * profile.Height) * 0.5L);
  profile.InnerCornerHeight = profile.OuterCornerHeight;
}

TCavityProfile MakeCavityProfile(const TTankDimensions& dimensions) {
  TDimensionsSource source(dimensions);
  TCavityProfile profile;
  StoreProfile(source, profile);
  return profile;
}

} // namespace torotare
