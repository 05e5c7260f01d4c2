#pragma once

#include "tools/tool_settings.h"
#include "model/calibration.h"
#include "model/float_gauge.h"
#include "model/mounting.h"
#include "model/stop_valve.h"
#include "model/tank.h"
#include "model/volume_curve.h"

#include <string>

namespace torotare::tools {

// The calibration the settings ask for, as the command line's options ask
// for it: the tolerances, the shell's temperature, and a water draw's file
// read (numbers with `decimalSeparator`) and fitted to the tank. Raises
// line::EWaterDrawFileError for the file, what the shell's law refuses, and
// Exception when tolerances come with a water draw, which measures the very
// tank whose dimensions they allow for.
TCalibration ToolCalibration(const TTank& tank, const TToolSettings& settings, const std::string& decimalSeparator);

// The mounting the settings give, as --tilt, --tilt-toward and --gauge-at
// give it; none for a level tank.
std::optional<TMounting> ToolMounting(const TToolSettings& settings);

// The tank as the tools answer for it: its cavity as calibrated and mounted
// by the settings. Raises what ProfileOf, ToolCalibration and SettingOf raise.
TVolumeCurve ToolCurve(const TTank& tank, const TToolSettings& settings, const std::string& decimalSeparator);

// Refuses, as the command line does, the float's and the stop valve's tables
// beside a calibrated tank (the shell's temperature, a water draw): they
// hold the litres of the tank as drawn.
void CheckDrawnTables(const TToolSettings& settings);

// The float gauge of the settings' arm, on the tank as mounted, as the
// command line fits it; the settings have an arm. Raises as FloatGauge.
TFittedFloatGauge ToolFloatGauge(const TTank& tank, const TToolSettings& settings);

// The stop valve's real fill limit: the settings' stop height or the level
// tank's fill limit, the gauge's radius or mid-width. Raises as StopValveTable.
TStopValveTable ToolStopValveTable(const TTank& tank, const TToolSettings& settings);

} // namespace torotare::tools
