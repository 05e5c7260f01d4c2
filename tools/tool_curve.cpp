#include "tools/tool_curve.h"

#include "line/water_draw_file.h"
#include "model/errors.h"

#include <QCoreApplication>

namespace torotare::tools {

TCalibration ToolCalibration(const TTank& tank, const TToolSettings& settings, const std::string& decimalSeparator) {
  TCalibration calibration;
  calibration.Tolerances = settings.Tolerances;
  calibration.Shell = {settings.ReferenceTemperatureC, settings.ShellExpansionPerK};
  calibration.TemperatureC = settings.TemperatureC;
  (void)ShellFactorOf(calibration);
  if (!settings.WaterDrawPath.empty()) {
    if (settings.Tolerances.Any())
      throw Exception(QCoreApplication::translate("TToolCurve", "Допуски и проливка водой не задаются вместе: "
                                                                "проливка измеряет тот самый бак, чьи размеры "
                                                                "оценивают допуски.")
                          .toStdString());
    calibration.WaterDraw = line::FitWaterDrawFile(ProfileOf(tank), line::ReadWaterDrawPath(settings.WaterDrawPath, decimalSeparator),
                                                   settings.MaxDeviationPercent);
  }
  return calibration;
}

std::optional<TMounting> ToolMounting(const TToolSettings& settings) {
  if (settings.TiltDeg == 0)
    return std::nullopt;
  return TMounting{settings.TiltDeg, settings.TiltTowardDeg, settings.GaugeRadiusMm};
}

TVolumeCurve ToolCurve(const TTank& tank, const TToolSettings& settings, const std::string& decimalSeparator) {
  // The laboratory fills the tank standing level and reads its own gauge: the
  // fitted zero offset is that gauge's, not the one of a tank mounted tilted.
  if (!settings.WaterDrawPath.empty() && settings.TiltDeg != 0)
    throw Exception(QCoreApplication::translate("TToolCurve", "Проливка водой и наклон не задаются вместе: проливка "
                                                              "градуирует бак, стоящий ровно.")
                        .toStdString());
  return CalibratedCurve(ProfileOf(tank), ToolCalibration(tank, settings, decimalSeparator), ToolMounting(settings));
}

void CheckDrawnTables(const TToolSettings& settings) {
  if (settings.TemperatureC || !settings.WaterDrawPath.empty())
    throw Exception(QCoreApplication::translate("TToolCurve", "Таблицы поплавка и запорного клапана — в литрах бака "
                                                              "по чертежу: в сертификат с температурой бака или "
                                                              "проливкой водой они не входят.")
                        .toStdString());
}

TFittedFloatGauge ToolFloatGauge(const TTank& tank, const TToolSettings& settings) {
  const TCavityProfile profile = ProfileOf(tank);
  TFittedFloatGauge gauge;
  // Level, unless tilted: the float's own table needs the gauge's place either way.
  gauge.Setting = SettingOf(profile, ToolMounting(settings).value_or(TMounting{0, 0, settings.GaugeRadiusMm}));
  gauge.Arm = *settings.FloatArm;
  gauge.StepDeg = settings.FloatStepDeg;
  gauge.Sender = settings.SenderOhms;
  gauge.Gauge = FloatGauge(profile, gauge.Setting, gauge.Arm, gauge.StepDeg, settings.FillLimitPercent, gauge.Sender);
  return gauge;
}

TStopValveTable ToolStopValveTable(const TTank& tank, const TToolSettings& settings) {
  const TCavityProfile profile = ProfileOf(tank);
  return StopValveTable(profile, settings.GaugeRadiusMm.value_or(MidWidthRadius(profile)),
                        settings.StopHeightMm.value_or(DefaultStopHeight(profile, settings.FillLimitPercent)),
                        settings.TiltRangeDeg);
}

} // namespace torotare::tools
