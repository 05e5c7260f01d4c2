#include "main/tool_curve.h"

namespace torotare::window {

TVolumeCurve ToolCurve(const TTank& tank, const TToolSettings&) { return LevelCurve(ProfileOf(tank)); }

} // namespace torotare::window
