#include "cli/mounting.h"

#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tare_table.h"
#include "tables/columns.h"

namespace torotare::cli {

namespace {

std::string Number(double value, std::string_view separator) { return FloatToStr(value, separator); }

// A volume as the tables show it in `units`: "litres" spelt out, as the
// program's other messages say it, other units by their symbol.
std::string Volume(double volumeMm3, const TUnits& units, std::string_view separator) {
  return Number(tables::Shown(tables::TQuantity::Volume, volumeMm3, units), separator) +
         (units.Volume == TVolumeUnit::Litre ? " litres" : " " + std::string(UnitSymbol(units.Volume)));
}

std::string Length(double mm, const TUnits& units, std::string_view separator) {
  return Number(tables::Shown(tables::TQuantity::Level, mm, units), separator) + " " +
         std::string(UnitSymbol(units.Length));
}

std::string Degrees(double degrees, std::string_view separator) {
  return Number(RoundToHundredth(degrees), separator) + " degrees";
}

} // namespace

std::optional<TMounting> MountingOf(const TOptions& options) {
  if (!options.TiltDeg)
    return std::nullopt;
  return TMounting{*options.TiltDeg, options.TiltTowardDeg, options.GaugeRadiusMm};
}

TVolumeCurve CurveOf(const TOptions& options, const TCavityProfile& profile, const TCalibration& calibration) {
  return CalibratedCurve(profile, calibration, MountingOf(options));
}

TStopValveTable StopValveTableOf(const TOptions& options, const TCavityProfile& profile) {
  const double gauge = options.GaugeRadiusMm ? *options.GaugeRadiusMm : MidWidthRadius(profile);
  const double stop =
      options.StopHeightMm ? *options.StopHeightMm : DefaultStopHeight(profile, options.FillLimitPercent);
  return StopValveTable(profile, gauge, stop, options.TiltRangeDeg);
}

TFittedFloatGauge FloatGaugeOf(const TOptions& options, const TCavityProfile& profile) {
  TFittedFloatGauge run;
  // Level, unless tilted: the float's own table needs the gauge's place either way.
  run.Setting = SettingOf(profile, MountingOf(options).value_or(TMounting{0, 0, options.GaugeRadiusMm}));
  run.Arm.PivotMm = options.FloatPivotMm ? *options.FloatPivotMm : profile.Height / 2;
  run.Arm.ArmMm = options.FloatArmMm;
  run.StepDeg = options.FloatStepDeg;
  if (options.SenderOhms)
    run.Sender = TSenderOhms{options.SenderOhms->first, options.SenderOhms->second};
  run.Gauge = FloatGauge(profile, run.Setting, run.Arm, run.StepDeg, options.FillLimitPercent, run.Sender);
  return run;
}

tables::TJson MountingJson(const TVolumeCurve& curve, const TUnits& units) {
  using tables::Shown;
  using tables::TQuantity;
  const TTiltSetting& s = *curve.Mounting;
  const TOffScale off = OffScale(curve);
  return {{"tilt", s.TiltDeg},
          {"low_side_toward", s.TowardDeg},
          {"gauge_at", Shown(TQuantity::Level, s.GaugeRadiusMm, units)},
          {"held_at_gauge_zero", Shown(TQuantity::Volume, off.HeldAtZeroMm3, units)},
          {"missing_at_gauge_full", Shown(TQuantity::Volume, off.AboveFullMm3, units)},
          {"fills_from_reading", Shown(TQuantity::Level, off.Range.EmptyMm, units)},
          {"full_at_reading", Shown(TQuantity::Level, off.Range.FullMm, units)}};
}

tables::TJson MountingTablesJson(const std::optional<TStopValveTable>& stopValve,
                                 const std::optional<TFittedFloatGauge>& floatGauge, const TUnits& units) {
  using tables::Shown;
  using tables::TJson;
  using tables::TQuantity;
  TJson more = TJson::object();
  if (stopValve) {
    const auto valveCase = [&](const TStopValveCase& c) {
      return TJson{{"tilt", c.LeanDeg()},
                   {"low_side_toward", c.LowSideDeg()},
                   {"row", c.TiltDeg},
                   {"column", c.TowardDeg},
                   {"percent", c.Cell.Percent},
                   {"volume", Shown(TQuantity::Volume, c.Cell.VolumeMm3, units)}};
    };
    more["stop_valve"] = {{"stop_height", Shown(TQuantity::Level, stopValve->StopHeightMm, units)},
                          {"gauge_at", Shown(TQuantity::Level, stopValve->GaugeRadiusMm, units)},
                          {"total", Shown(TQuantity::Volume, stopValve->TotalMm3, units)},
                          {"most", valveCase(stopValve->Highest)},
                          {"least", valveCase(stopValve->Lowest)}};
  }
  if (floatGauge) {
    const TFloatGauge& gauge = floatGauge->Gauge;
    TJson marks = TJson::array();
    for (const TDialMark& mark : gauge.Marks) {
      const double volume = mark.SharePercent == 100 ? gauge.TotalMm3 : gauge.TotalMm3 * mark.SharePercent / 100;
      marks.push_back({{"percent", mark.SharePercent},
                       {"angle", RoundToHundredth(mark.AngleDeg)},
                       {"volume", Shown(TQuantity::Volume, volume, units)},
                       {"floating", mark.Floating}});
    }
    more["float"] = {{"pivot", Shown(TQuantity::Level, floatGauge->Arm.PivotMm, units)},
                     {"arm", Shown(TQuantity::Level, floatGauge->Arm.ArmMm, units)},
                     {"gauge_at", Shown(TQuantity::Level, floatGauge->Setting.GaugeRadiusMm, units)},
                     {"tilt", floatGauge->Setting.TiltDeg},
                     {"low_side_toward", floatGauge->Setting.TowardDeg},
                     {"lowest_angle", RoundToHundredth(gauge.Swing.LowestDeg)},
                     {"highest_angle", RoundToHundredth(gauge.Swing.HighestDeg)},
                     {"dial_marks", marks}};
  }
  return more;
}

std::string OffScaleNote(const TVolumeCurve& curve, const TUnits& units, std::string_view separator) {
  const TOffScale off = OffScale(curve);
  std::string note;
  if (curve.Mounting && curve.Mounting->TiltDeg != 0) {
    const TTiltSetting& s = *curve.Mounting;
    note = "tilted " + Degrees(s.TiltDeg, separator) + ", the low side toward " + Degrees(s.TowardDeg, separator) +
           " from the gauge at " + Length(s.GaugeRadiusMm, units, separator) + ": ";
  }
  note += Volume(off.HeldAtZeroMm3, units, separator) + " already held when the gauge reads 0, " +
          Volume(off.AboveFullMm3, units, separator) + " still missing when it reads " +
          Length(curve.Profile.Height, units, separator) + "; the tank fills from a reading of " +
          Number(tables::Shown(tables::TQuantity::Level, off.Range.EmptyMm, units), separator) + " to " +
          Length(off.Range.FullMm, units, separator);
  return note;
}

std::string StopValveNote(const TStopValveTable& table, const TUnits& units, std::string_view separator) {
  const auto where = [&](const TStopValveCase& c) {
    return Number(c.Cell.Percent, separator) + " % (" + Volume(c.Cell.VolumeMm3, units, separator) + ") tilted " +
           Number(c.LeanDeg(), separator) + " degrees with the low side toward " + Number(c.LowSideDeg(), separator) +
           " degrees (row " + Number(c.TiltDeg, separator) + ", column " + Number(c.TowardDeg, separator) + ")";
  };
  return "the stop valve at " + Length(table.StopHeightMm, units, separator) + ", the gauge at " +
         Length(table.GaugeRadiusMm, units, separator) + ": the worst case, the most the tank holds, is " +
         where(table.Highest) + "; the least is " + where(table.Lowest);
}

std::string DialNote(const TFloatGauge& gauge, std::string_view separator) {
  std::string note = "the dial's marks:";
  for (std::size_t i = 0; i < gauge.Marks.size(); ++i) {
    const TDialMark& mark = gauge.Marks[i];
    note += (i == 0 ? " " : ", ") + Number(mark.SharePercent, separator) + " %" +
            (i + 1 == gauge.Marks.size() ? " (the fill limit)" : "") + " at " + Degrees(mark.AngleDeg, separator);
    if (!mark.Floating)
      note += " (the float at the end of its swing)";
  }
  return note;
}

} // namespace torotare::cli
