#include "model/tank_inputs.h"

namespace torotare {

std::string DefaultWallThicknessText(std::string_view decimalSeparator) {
  return "2" + std::string(decimalSeparator) + "5";
}

TTankInputs DefaultTankInputs(std::string_view decimalSeparator) {
  TTankInputs inputs;
  inputs.WallThickness = DefaultWallThicknessText(decimalSeparator);
  return inputs;
}

} // namespace torotare
