#include "run/run_check.h"

namespace torotare::run {

std::optional<TRefusal> Refusal(const TRun& run) {
  const bool waterDraw = !run.WaterDrawPath.empty();
  if (waterDraw && run.TiltDeg)
    return TRefusal{TConflict::WaterDrawWithTilt};
  // The float's first, as the command line asks one table at a time.
  const bool floatTable = run.Asked.FloatTable || run.Asked.FloatPages;
  if (floatTable || run.Asked.StopValveTable || run.Asked.StopValvePage) {
    const TDrawnTable table = floatTable ? TDrawnTable::Float : TDrawnTable::StopValve;
    if (run.TemperatureC)
      return TRefusal{TConflict::DrawnTableWithTemperature, table};
    if (waterDraw)
      return TRefusal{TConflict::DrawnTableWithWaterDraw, table};
  }
  if (waterDraw) {
    const struct {
      double Mm;
      TTankField Field;
    } tolerances[] = {{run.TolOuterMm, TTankField::OuterDiameter},
                      {run.TolInnerMm, TTankField::InnerDiameter},
                      {run.TolHeightMm, TTankField::OverallHeight},
                      {run.TolWallMm, TTankField::WallThickness}};
    for (const auto& tolerance : tolerances)
      if (tolerance.Mm != 0)
        return TRefusal{TConflict::ToleranceWithWaterDraw, TDrawnTable::Float, tolerance.Field};
  }
  return std::nullopt;
}

} // namespace torotare::run
