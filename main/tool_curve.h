#pragma once

#include "main/tool_settings.h"
#include "model/tank.h"
#include "model/volume_curve.h"

namespace torotare::window {

// The tank as the tools answer for it: its cavity as mounted and calibrated
// by the settings. Raises what ProfileOf raises.
TVolumeCurve ToolCurve(const TTank& tank, const TToolSettings& settings);

} // namespace torotare::window
