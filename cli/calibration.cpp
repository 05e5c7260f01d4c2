#include "cli/calibration.h"

#include "line/water_draw_file.h"
#include "model/fill_level.h"
#include "model/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace torotare::cli {

namespace {

line::TWaterDrawFile ReadWaterDraw(const std::string& path, const std::string& decimalSeparator) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "standard input" : path;
  if (standardInput)
    return line::ReadWaterDrawFile(std::cin, name, decimalSeparator);
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    throw line::EWaterDrawFileError(name, 0, "", "a folder, not a file");
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw line::EWaterDrawFileError(name, 0, "", std::string("cannot open the file: ") + std::strerror(errno));
  return line::ReadWaterDrawFile(file, name, decimalSeparator);
}

// Litres to the millilitre, halves away from zero on either side of it: a
// residual of −1.5 ml reads as −0.002 l, as +1.5 ml reads 0.002.
double ToMillilitre(double litres) { return static_cast<double>(roundl(static_cast<long double>(litres) * 1000) / 1000); }

} // namespace

void CheckCalibrationOptions(const TOptions& options) {
  if (options.Question == TQuestion::ProductLine)
    return;
  if (options.ShellExpansionPerK && !options.TemperatureC)
    throw EUsageError("--shell-expansion applies to the shell at another temperature: give --temperature too");
  if (options.ReferenceTemperatureC && !options.TemperatureC && options.PdfPath.empty())
    throw EUsageError("--reference-temperature is the temperature the table is stated at: give --temperature or "
                      "--pdf FILE too");
  if (options.MaxDeviationPercent && options.WaterDrawPath.empty())
    throw EUsageError("--max-deviation judges a water draw's fit: give --water-draw FILE too");
  if (!options.WaterDrawPath.empty()) {
    const struct {
      double Value;
      const char* Name;
    } tolerances[] = {{options.TolOuterMm, "--tol-outer"},
                      {options.TolInnerMm, "--tol-inner"},
                      {options.TolHeightMm, "--tol-height"},
                      {options.TolWallMm, "--tol-wall"}};
    for (const auto& tolerance : tolerances)
      if (tolerance.Value != 0)
        throw EUsageError(std::string(tolerance.Name) +
                          " and --water-draw cannot be given together: the water draw measures the tank whose "
                          "dimensions the tolerances allow for");
  }
}

TTolerances TolerancesOf(const TOptions& options) {
  return {options.TolOuterMm, options.TolInnerMm, options.TolHeightMm, options.TolWallMm};
}

TCalibration CalibrationOf(const TOptions& options, const TCavityProfile& profile,
                           const std::string& decimalSeparator) {
  TCalibration calibration;
  calibration.Tolerances = TolerancesOf(options);
  if (options.ReferenceTemperatureC)
    calibration.Shell.ReferenceTemperatureC = *options.ReferenceTemperatureC;
  if (options.ShellExpansionPerK)
    calibration.Shell.LinearExpansionPerK = *options.ShellExpansionPerK;
  calibration.TemperatureC = options.TemperatureC;
  (void)ShellFactorOf(calibration); // refused now, before any file is read
  if (!options.WaterDrawPath.empty())
    calibration.WaterDraw =
        line::FitWaterDrawFile(profile, ReadWaterDraw(options.WaterDrawPath, decimalSeparator),
                               options.MaxDeviationPercent.value_or(DefaultMaxDeviationPercent));
  return calibration;
}

void WriteFitReport(std::FILE* out, const TWaterDrawFit& fit, tables::TOutputFormat format,
                    std::string_view decimalSeparator) {
  const tables::TLayout layout = tables::LayoutFor(format, decimalSeparator);
  tables::TOutputBuffer buffer(out);
  const auto number = [&](double value) { return FloatToStr(value, std::string(decimalSeparator)); };
  const auto line = [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i != 0)
        buffer.Append(layout.FieldSeparator);
      tables::AppendField(buffer, layout, fields[i]);
    }
    buffer.Append(layout.LineEnd);
  };

  line({"volume factor K", number(StatedVolumeFactor(fit.VolumeFactor))});
  line({"zero offset (mm)", number(RoundToHundredth(fit.ZeroOffsetMm))});
  line({"point", "level (mm)", "measured (l)", "fitted (l)", "residual (l)", "residual (%)"});
  for (std::size_t i = 0; i < fit.Points.size(); ++i) {
    const TWaterDrawResidual& point = fit.Points[i];
    line({std::to_string(i + 1), number(point.LevelMm), number(ToMillilitre(point.MeasuredLitres)),
          number(ToMillilitre(point.FittedLitres)), number(ToMillilitre(point.ResidualLitres)),
          point.ResidualPercent ? number(RoundToHundredth(*point.ResidualPercent)) : std::string()});
  }
  const std::string largest = number(RoundToHundredth(fit.LargestDeviationPercent));
  const std::string limit = number(fit.MaxDeviationPercent);
  line({std::string(fit.Passes ? "passes" : "fails") + ": the largest deviation, " + largest + " % at point " +
        std::to_string(fit.LargestDeviationPoint + 1) + ", is " + (fit.Passes ? "within" : "beyond") + " ±" +
        limit + " %"});
  buffer.Finish();
}

} // namespace torotare::cli
