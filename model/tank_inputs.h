#pragma once

#include "model/number_format.h"
#include "model/profile.h"

#include <string>
#include <string_view>

namespace torotare {

// The six inputs as the user gives them: four texts in the user's locale and
// two slider positions.
struct TTankInputs {
  std::string OuterDiameter = "600";
  std::string InnerDiameter = "160";
  std::string OverallHeight = "202";
  std::string WallThickness; // "2.5" in the user's notation: see DefaultTankInputs
  int ShapePosition = 77;
  int FullnessPosition = 80;
};

inline constexpr int SliderMaximum = 200;

// The program's start-up inputs. The default thickness is written in the
// user's notation, so that it reads back in every locale.
TTankInputs DefaultTankInputs(const TNumberFormat& numbers);
std::string DefaultWallThicknessText(const TNumberFormat& numbers);

} // namespace torotare
