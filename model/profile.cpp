#include "model/profile.h"

#include "model/field_blame.h"
#include "model/float_guard.h"

#include <cmath>

namespace torotare {

namespace {

// Computes one field's value in extended precision and rounds it to the double
// the field stores, raising if that work or the rounding overflowed or was
// invalid.
template <class TCompute>
double Store(TCompute&& compute) {
  return GuardedValue<double>([&] { return static_cast<double>(compute()); });
}

// `compute()`, naming the input that its failure is blamed on.
template <class TCompute>
auto Blaming(TTankField field, TCompute&& compute) {
  try {
    return compute();
  } catch (...) {
    RethrowBlaming(field);
  }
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
  using enum TTankField;
  const long double wall = Blaming(WallThickness, [&] { return source.WallThickness(); });

  const long double outerDiameter = Blaming(OuterDiameter, [&] { return source.OuterDiameter(); });
  profile.OuterRadius = Blaming(OuterDiameter, [&] { return Store([&] { return outerDiameter * 0.5L - wall; }); });

  const long double innerDiameter = Blaming(InnerDiameter, [&] { return source.InnerDiameter(); });
  profile.InnerRadius = Blaming(InnerDiameter, [&] { return Store([&] { return innerDiameter * 0.5L + wall; }); });

  const long double overallHeight = Blaming(OverallHeight, [&] { return source.OverallHeight(); });
  // The larger term is the one out of range: a wall of 1e308 overflows
  // whatever the height.
  const TTankField heightTerm = fabsl(2 * wall) > fabsl(overallHeight) ? WallThickness : OverallHeight;
  profile.Height = Blaming(heightTerm, [&] { return Store([&] { return overallHeight - 2 * wall; }); });

  const long double shape = Blaming(Shape, [&] { return source.Shape(); });
  const long double fullness = Blaming(Fullness, [&] { return source.Fullness(); });
  // The cavity's width is itself a stored double before the widths use it.
  // Only a width out of range fails here: the inner diameter is the input
  // that sets it against the outer one.
  const long double width = Blaming(InnerDiameter, [&] {
    return Store([&] { return static_cast<long double>(profile.OuterRadius) - profile.InnerRadius; });
  });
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
