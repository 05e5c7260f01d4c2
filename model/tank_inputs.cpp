#include "model/tank_inputs.h"

namespace torotare {

std::string DefaultWallThicknessText(const TNumberFormat& numbers) {
  return "2" + std::string(numbers.DecimalSeparator) + "5";
}

TTankInputs DefaultTankInputs(const TNumberFormat& numbers) {
  TTankInputs inputs;
  inputs.WallThickness = DefaultWallThicknessText(numbers);
  return inputs;
}

} // namespace torotare
