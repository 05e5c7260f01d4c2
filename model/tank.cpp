#include "model/tank.h"

#include "model/number_text.h"

namespace torotare {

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

TTank ReadTank(const TTankInputs& inputs, std::string_view decimalSeparator) {
  const auto read = [&](TTankField field, const std::string& text) {
    try {
      return StrToFloat(text, decimalSeparator);
    } catch (...) {
      RethrowBlaming(field);
    }
  };
  const long double wall = read(TTankField::WallThickness, inputs.WallThickness);
  const long double outer = read(TTankField::OuterDiameter, inputs.OuterDiameter);
  const long double inner = read(TTankField::InnerDiameter, inputs.InnerDiameter);
  const long double height = read(TTankField::OverallHeight, inputs.OverallHeight);
  double roundedWall = 0;
  try {
    roundedWall = RoundedWallThickness(wall);
  } catch (...) {
    RethrowBlaming(TTankField::WallThickness);
  }
  return MakeTank(outer, inner, height, roundedWall, inputs.ShapePosition, inputs.FullnessPosition);
}

TCavityProfile ProfileOf(const TTank& tank) { return MakeCavityProfile(tank.Dimensions); }

} // namespace torotare
