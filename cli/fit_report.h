#pragma once

#include "cli/options.h"
#include "model/water_draw.h"

#include <cstdio>

namespace torotare::cli {

// A water draw's fit as the command line prints it, numbers in the user's
// notation, tab-separated or CSV, levels and volumes in the run's units: the
// factor K (to 0.00001) and the zero offset (to 0.01), a header and one line
// per point (its number, level, the measured, fitted and residual volumes to
// 0.001 of the unit, the residual as % of the measured volume to 0.01, empty
// for a point under a millilitre), and one last line that starts "passes" or
// "fails" and states the largest deviation, its point and the limit. With
// --format json, one object of the same figures, unrounded.
void PrintFitReport(std::FILE* out, const TOptions& options, const TWaterDrawFit& fit);

} // namespace torotare::cli
