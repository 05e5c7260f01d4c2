#include "main/tool_curve.h"

#include "line/water_draw_file.h"
#include "model/errors.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace torotare::window {

namespace {

line::TWaterDrawFile ReadWaterDraw(const std::string& path, const std::string& decimalSeparator) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw line::EWaterDrawFileError(path, 0, "", std::string("cannot open the file: ") + std::strerror(errno));
  return line::ReadWaterDrawFile(file, path, decimalSeparator);
}

} // namespace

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
    calibration.WaterDraw = line::FitWaterDrawFile(ProfileOf(tank), ReadWaterDraw(settings.WaterDrawPath, decimalSeparator),
                                                   settings.MaxDeviationPercent);
  }
  return calibration;
}

TVolumeCurve ToolCurve(const TTank& tank, const TToolSettings& settings, const std::string& decimalSeparator) {
  return CalibratedCurve(ProfileOf(tank), ToolCalibration(tank, settings, decimalSeparator));
}

} // namespace torotare::window
