#include "model/profile.h"

#include "model/float_guard.h"

namespace torotare {

namespace {

// Computes one field's value in extended precision and rounds it to the double
// the field stores, raising if that work or the rounding overflowed or was
// invalid.
template <class TCompute>
double Store(TCompute&& compute) {
  return GuardedValue<double>([&] { return static_cast<double>(compute()); });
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
  return Store([&] { return wallThickness; });
}

double SliderFraction(int position, int maximum) {
  return Store([&] { return static_cast<long double>(position) / maximum; });
}

void StoreProfile(TDimensionSource& source, TCavityProfile& profile) {
  const long double wall = source.WallThickness();

  const long double outerDiameter = source.OuterDiameter();
  profile.OuterRadius = Store([&] { return outerDiameter * 0.5L - wall; });

  const long double innerDiameter = source.InnerDiameter();
  profile.InnerRadius = Store([&] { return innerDiameter * 0.5L + wall; });

  const long double overallHeight = source.OverallHeight();
  profile.Height = Store([&] { return overallHeight - 2 * wall; });

  const long double shape = source.Shape();
  const long double fullness = source.Fullness();
  // The cavity's width is itself a stored double before the widths use it.
  const long double width =
      Store([&] { return static_cast<long double>(profile.OuterRadius) - profile.InnerRadius; });
  profile.OuterCornerWidth = Store([&] { return shape < 0.5L ? shape * width : (1 - shape) * width; });
  profile.InnerCornerWidth = Store([&] { return (1 - shape) * width; });
  profile.OuterCornerHeight = Store([&] { return ((1 - fullness) * profile.Height) * 0.5L; });
  profile.InnerCornerHeight = profile.OuterCornerHeight;
}

TCavityProfile MakeCavityProfile(const TTankDimensions& dimensions) {
  TDimensionsSource source(dimensions);
  TCavityProfile profile;
  StoreProfile(source, profile);
  return profile;
}

} // namespace torotare
