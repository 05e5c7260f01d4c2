#pragma once

#include "cli/options.h"
#include "model/profile.h"

#include <string>
#include <string_view>

namespace torotare::cli {

// --points N in --points-format, as the text to print: by default a
// tab-separated table (№, level %, volume %, level, volume) and a line with
// the largest error of the straight lines between the points. Raises
// tables::EDeviceLimit where the device cannot take the points, and what the
// model raises for a cavity that holds nothing.
std::string PointsText(const TOptions& options, const TCavityProfile& profile, std::string_view decimalSeparator);

} // namespace torotare::cli
