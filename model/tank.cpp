#include "model/tank.h"

#include "model/number_text.h"

namespace torotare {

namespace {

// Hands the profile each number as it is read, keeping it for the tank.
class TTankReading final : public TDimensionSource {
public:
  TTankReading(const TTankInputs& inputs, std::string_view separator, int sliderMaximum)
      : Inputs(inputs), Separator(separator), SliderMax(sliderMaximum) {
    Tank.ShapePosition = inputs.ShapePosition;
    Tank.FullnessPosition = inputs.FullnessPosition;
  }

  double WallThickness() override {
    return Tank.Dimensions.WallThickness = RoundedWallThickness(Read(Inputs.WallThickness));
  }
  long double OuterDiameter() override { return Tank.Dimensions.OuterDiameter = Read(Inputs.OuterDiameter); }
  long double InnerDiameter() override { return Tank.Dimensions.InnerDiameter = Read(Inputs.InnerDiameter); }
  long double OverallHeight() override { return Tank.Dimensions.OverallHeight = Read(Inputs.OverallHeight); }
  double Shape() override { return Tank.Dimensions.Shape = SliderFraction(Inputs.ShapePosition, SliderMax); }
  double Fullness() override {
    return Tank.Dimensions.Fullness = SliderFraction(Inputs.FullnessPosition, SliderMax);
  }

  TTank Tank;

private:
  long double Read(const std::string& text) const { return StrToFloat(text, Separator); }

  const TTankInputs& Inputs;
  std::string_view Separator;
  int SliderMax;
};

} // namespace

std::optional<TTankFault> TankFault(const TTank& tank) {
  using enum TTankFaultKind;
  const TTankDimensions& d = tank.Dimensions;
  const std::string empty = "The cavity holds nothing";
  if (d.WallThickness < 0) return TTankFault{NegativeWall, TTankField::WallThickness, "The wall thickness is negative"};
  if (d.InnerDiameter < 0)
    return TTankFault{NegativeInner, TTankField::InnerDiameter, "The inner diameter is negative"};
  if (!(d.InnerDiameter < d.OuterDiameter))
    return TTankFault{InnerNotBelowOuter, TTankField::InnerDiameter,
                      empty + ": the inner diameter is not below the outer one"};
  if (!(d.OverallHeight > 0)) return TTankFault{HeightNotAbove0, TTankField::OverallHeight, empty + ": the height is not above 0"};
  const TCavityProfile profile = ProfileOf(tank);
  if (!(profile.OuterRadius > profile.InnerRadius))
    return TTankFault{WallsTakeTheWidth, TTankField::WallThickness, empty + ": the walls take the whole width"};
  if (!(profile.Height > 0))
    return TTankFault{WallsTakeTheHeight, TTankField::WallThickness, empty + ": the wall takes the whole height"};
  return std::nullopt;
}

TTank DefaultTank() { return MakeTank(600, 160, 202, 2.5L, 77, 80); }

TTank MakeTank(long double outerDiameter, long double innerDiameter, long double overallHeight,
               long double wallThickness, int shapePosition, int fullnessPosition) {
  TTank tank;
  tank.Dimensions.OuterDiameter = outerDiameter;
  tank.Dimensions.InnerDiameter = innerDiameter;
  tank.Dimensions.OverallHeight = overallHeight;
  tank.Dimensions.WallThickness = RoundedWallThickness(wallThickness);
  tank.Dimensions.Shape = SliderFraction(shapePosition, SliderMaximum);
  tank.Dimensions.Fullness = SliderFraction(fullnessPosition, SliderMaximum);
  tank.ShapePosition = shapePosition;
  tank.FullnessPosition = fullnessPosition;
  return tank;
}

TTank ReadTank(const TTankInputs& inputs, const TNumberFormat& numbers) {
  const auto read = [&](TTankField field, const std::string& text) {
    try {
      return StrToFloat(text, numbers.DecimalSeparator);
    } catch (...) {
      RethrowBlaming(field);
    }
  };
  // The wall is rounded as soon as it is read, as the window rounds it, so
  // that a wall beyond a double is refused before the next text is read.
  const long double wall = read(TTankField::WallThickness, inputs.WallThickness);
  double roundedWall = 0;
  try {
    roundedWall = RoundedWallThickness(wall);
  } catch (...) {
    RethrowBlaming(TTankField::WallThickness);
  }
  const long double outer = read(TTankField::OuterDiameter, inputs.OuterDiameter);
  const long double inner = read(TTankField::InnerDiameter, inputs.InnerDiameter);
  const long double height = read(TTankField::OverallHeight, inputs.OverallHeight);
  return MakeTank(outer, inner, height, roundedWall, inputs.ShapePosition, inputs.FullnessPosition);
}

TTank StoreTankProfile(const TTankInputs& inputs, const TNumberFormat& numbers, int sliderMaximum,
                       TCavityProfile& profile) {
  TTankReading reading(inputs, numbers.DecimalSeparator, sliderMaximum);
  StoreProfile(reading, profile);
  return reading.Tank;
}

void StoreProfileFromInputs(const TTankInputs& inputs, const TNumberFormat& numbers, int sliderMaximum,
                            TCavityProfile& profile) {
  (void)StoreTankProfile(inputs, numbers, sliderMaximum, profile);
}

TCavityProfile ProfileFromInputs(const TTankInputs& inputs, const TNumberFormat& numbers) {
  TCavityProfile profile;
  StoreProfileFromInputs(inputs, numbers, SliderMaximum, profile);
  return profile;
}

TCavityProfile ProfileOf(const TTank& tank) { return MakeCavityProfile(tank.Dimensions); }

} // namespace torotare
