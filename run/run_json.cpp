#include "run/run_json.h"

#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/lpg_density.h"
#include "tables/columns.h"
#include "tables/lookups.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace torotare::run {

namespace {

using tables::Shown;
using tables::TJson;
using tables::TQuantity;

double InUnit(long double mm, TLengthUnit unit) { return static_cast<double>(MmToLength(mm, unit)); }

TJson MountingJson(const TAssembly& pieces) {
  const TUnits& units = pieces.Units();
  const TTiltSetting& s = *pieces.Curve().Mounting;
  const TOffScale& off = pieces.OffScale();
  return {{"tilt", s.TiltDeg},
          {"low_side_toward", s.TowardDeg},
          {"gauge_at", Shown(TQuantity::Level, s.GaugeRadiusMm, units)},
          {"held_at_gauge_zero", Shown(TQuantity::Volume, off.HeldAtZeroMm3, units)},
          {"missing_at_gauge_full", Shown(TQuantity::Volume, off.AboveFullMm3, units)},
          {"fills_from_reading", Shown(TQuantity::Level, off.Range.EmptyMm, units)},
          {"full_at_reading", Shown(TQuantity::Level, off.Range.FullMm, units)}};
}

TJson StopValveJson(const TAssembly& pieces) {
  const TUnits& units = pieces.Units();
  const TStopValveTable& valve = pieces.StopValve();
  const auto valveCase = [&](const TStopValveCase& c) {
    return TJson{{"tilt", c.LeanDeg()},
                 {"low_side_toward", c.LowSideDeg()},
                 {"row", c.TiltDeg},
                 {"column", c.TowardDeg},
                 {"percent", c.Cell.Percent},
                 {"volume", Shown(TQuantity::Volume, c.Cell.VolumeMm3, units)}};
  };
  return {{"stop_height", Shown(TQuantity::Level, valve.StopHeightMm, units)},
          {"gauge_at", Shown(TQuantity::Level, valve.GaugeRadiusMm, units)},
          {"total", Shown(TQuantity::Volume, valve.TotalMm3, units)},
          {"most", valveCase(valve.Highest)},
          {"least", valveCase(valve.Lowest)}};
}

TJson FloatJson(const TAssembly& pieces) {
  const TUnits& units = pieces.Units();
  const TFittedFloatGauge& fitted = pieces.Float();
  const TFloatGauge& gauge = fitted.Gauge;
  TJson marks = TJson::array();
  for (const TDialMark& mark : gauge.Marks) {
    const double volume = mark.SharePercent == 100 ? gauge.TotalMm3 : gauge.TotalMm3 * mark.SharePercent / 100;
    marks.push_back({{"percent", mark.SharePercent},
                     {"angle", RoundToHundredth(mark.AngleDeg)},
                     {"volume", Shown(TQuantity::Volume, volume, units)},
                     {"floating", mark.Floating}});
  }
  return {{"pivot", Shown(TQuantity::Level, fitted.Arm.PivotMm, units)},
          {"arm", Shown(TQuantity::Level, fitted.Arm.ArmMm, units)},
          {"gauge_at", Shown(TQuantity::Level, fitted.Setting.GaugeRadiusMm, units)},
          {"tilt", fitted.Setting.TiltDeg},
          {"low_side_toward", fitted.Setting.TowardDeg},
          {"lowest_angle", RoundToHundredth(gauge.Swing.LowestDeg)},
          {"highest_angle", RoundToHundredth(gauge.Swing.HighestDeg)},
          {"dial_marks", marks}};
}

} // namespace

TJson JsonHead(const TAssembly& pieces) {
  const TRun& run = pieces.Run();
  const TUnits& units = pieces.Units();
  const TTankDimensions& d = run.Tank.Dimensions;
  TJson inputs{{"outer", InUnit(d.OuterDiameter, units.Length)},
               {"inner", InUnit(d.InnerDiameter, units.Length)},
               {"height", InUnit(d.OverallHeight, units.Length)},
               {"wall", InUnit(d.WallThickness, units.Length)},
               {"shape", run.Tank.ShapePosition},
               {"fullness", run.Tank.FullnessPosition},
               {"step", static_cast<double>(MmToLength(StepMm(run.Step), units.Length))}};
  if (run.DensityKgPerL)
    inputs["density"] = *run.DensityKgPerL;
  if (!run.ProductName.empty())
    inputs["product"] = run.ProductName;
  if (run.TemperatureC)
    inputs["temperature"] = *run.TemperatureC;
  // The tolerances the uncertainty column is propagated from, in the length
  // unit; held in mm as doubles, so shown to 12 significant figures, which
  // gives back the figures typed.
  const std::pair<const char*, double> tolerances[] = {{"tol_outer", run.TolOuterMm},
                                                       {"tol_inner", run.TolInnerMm},
                                                       {"tol_height", run.TolHeightMm},
                                                       {"tol_wall", run.TolWallMm}};
  for (const auto& [key, mm] : tolerances)
    if (mm != 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%.12g", InUnit(mm, units.Length));
      inputs[key] = std::strtod(text, nullptr);
    }
  TJson head{{"inputs", inputs}, {"units", tables::UnitsJson(units)}};
  const TVolumeCurve& curve = pieces.Curve();
  if (curve.Mounting && run.TiltDeg)
    head["mounting"] = MountingJson(pieces);

  // A cavity that holds nothing has a table but neither a total nor a limit.
  try {
    const double total = CurveTotalMm3(curve);
    head["total"] = Shown(TQuantity::Volume, total, units);
    const double fraction = run.FillLimitPercent / 100;
    const double volume = run.FillLimitPercent == 100 ? total : total * fraction;
    TJson limit{{"percent", run.FillLimitPercent},
                {"level", tables::LevelForVolume(curve, volume, units)},
                {"volume", Shown(TQuantity::Volume, volume, units)}};
    if (run.DensityKgPerL)
      limit["mass"] = Shown(TQuantity::Mass, MassKg(volume, *run.DensityKgPerL), units);
    if (run.Product && run.TemperatureC && fraction > 0) {
      const std::optional<double> full = LiquidFullCelsius(*run.Product, *run.TemperatureC, fraction);
      limit["liquid_full_at"] = full ? TJson(RoundToHundredth(*full)) : TJson();
    }
    head["fill_limit"] = limit;
  } catch (const EEmptyCavity&) {
    head["total"] = Shown(TQuantity::Volume, 0, units);
    head["fill_limit"] = TJson();
  }
  return head;
}

TJson JsonHeadOf(TTableKind kind, const TAssembly& pieces) {
  TJson head = JsonHead(pieces);
  if (kind == TTableKind::StopValve)
    head["stop_valve"] = StopValveJson(pieces);
  if (kind == TTableKind::Float)
    head["float"] = FloatJson(pieces);
  return head;
}

} // namespace torotare::run
