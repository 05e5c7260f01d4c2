#pragma once

#include "cli/options.h"
#include "model/calibration.h"
#include "model/profile.h"
#include "model/uncertainty.h"
#include "model/water_draw.h"
#include "tables/text_output.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace torotare::cli {

// Refuses, as a command line that cannot be understood (EUsageError), the
// calibration options that need another: --shell-expansion without
// --temperature; --reference-temperature with neither --temperature nor a
// certificate to state it on; --max-deviation without --water-draw; and
// tolerances with a water draw, which measures the very tank whose
// dimensions they allow for. A product line's refusals are left to the
// option table, which says that they are for a single tank.
void CheckCalibrationOptions(const TOptions& options);

// The tolerances the command line gives, each 0 where it gives none.
TTolerances TolerancesOf(const TOptions& options);

// The calibration the command line asks for: its tolerances, the shell's
// temperature, and the water draw read (a file, or standard input for "-")
// and fitted to `profile`. Raises line::EWaterDrawFileError naming the
// file, line and column of a fault, ECalibrationInput for a shell the
// temperature law refuses.
TCalibration CalibrationOf(const TOptions& options, const TCavityProfile& profile, const std::string& decimalSeparator);

// A water draw's fit as the command line prints it, numbers in the user's
// notation, tab-separated or CSV, levels and volumes in the options' units:
// the factor K (to 0.00001) and the zero offset (to 0.01), a header and one
// line per point (its number, level, the measured, fitted and residual
// volumes to 0.001 of the unit, the residual as % of the measured volume to
// 0.01, empty for a point under a millilitre), and one last line that starts
// "passes" or "fails" and states the largest deviation, its point and the
// limit. With --format json, one object of the same figures, unrounded.
void PrintFitReport(std::FILE* out, const TOptions& options, const TWaterDrawFit& fit,
                    std::string_view decimalSeparator);

} // namespace torotare::cli
