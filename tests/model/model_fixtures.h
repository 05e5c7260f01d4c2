#pragma once

#include "model/profile.h"

namespace torotare::testing {

// The window's defaults: 600, 160, 202 and 2.5 mm, sliders at 77 and 80 of 200.
inline TTankDimensions DefaultDimensions() {
  TTankDimensions d;
  d.OuterDiameter = 600;
  d.InnerDiameter = 160;
  d.OverallHeight = 202;
  d.WallThickness = 2.5;
  d.Shape = SliderFraction(77, 200);
  d.Fullness = SliderFraction(80, 200);
  return d;
}

inline TCavityProfile ProfileWith(int shapePosition, int fullnessPosition,
                                  long double overallHeight = 202, long double outerDiameter = 600) {
  TTankDimensions d = DefaultDimensions();
  d.Shape = SliderFraction(shapePosition, 200);
  d.Fullness = SliderFraction(fullnessPosition, 200);
  d.OverallHeight = overallHeight;
  d.OuterDiameter = outerDiameter;
  return MakeCavityProfile(d);
}

} // namespace torotare::testing
