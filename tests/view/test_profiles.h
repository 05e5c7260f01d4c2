#pragma once

#include "model/profile.h"

#include <cmath>

namespace torotare::view::testing {

// The profile of the window's default inputs: diameters 600 and 160, height
// 202, wall 2.5, shape 77/200 and fullness 80/200. The corner height is the
// double just below the one nearest 59.1, as the model computes it.
inline TCavityProfile DefaultProfile() {
  const double cornerHeight = std::nextafter(59.1, 0.0);
  return {297.5, 82.5, 197, 82.775, cornerHeight, 132.225, cornerHeight};
}

} // namespace torotare::view::testing
