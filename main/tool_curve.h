#pragma once

#include "main/tool_settings.h"
#include "model/calibration.h"
#include "model/tank.h"
#include "model/volume_curve.h"

#include <string>

namespace torotare::window {

// The calibration the settings ask for, as the command line's options ask
// for it: the tolerances, the shell's temperature, and a water draw's file
// read (numbers with `decimalSeparator`) and fitted to the tank. Raises
// line::EWaterDrawFileError for the file, what the shell's law refuses, and
// Exception when tolerances come with a water draw, which measures the very
// tank whose dimensions they allow for.
TCalibration ToolCalibration(const TTank& tank, const TToolSettings& settings, const std::string& decimalSeparator);

// The tank as the tools answer for it: its cavity as calibrated by the
// settings. Raises what ProfileOf and ToolCalibration raise.
TVolumeCurve ToolCurve(const TTank& tank, const TToolSettings& settings, const std::string& decimalSeparator);

} // namespace torotare::window
