#include "cli/calibration.h"

#include "line/water_draw_file.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/units.h"
#include "tables/table_json.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace torotare::cli {

namespace {

line::TWaterDrawFile ReadWaterDraw(const std::string& path, const std::string& decimalSeparator) {
  if (path == "-")
    return line::ReadWaterDrawFile(std::cin, "standard input", decimalSeparator);
  return line::ReadWaterDrawPath(path, decimalSeparator);
}

void WriteFitJson(std::FILE* out, const TUnits& units, const TWaterDrawFit& fit) {
  const auto volume = [&](double litres) {
    return units.Volume == TVolumeUnit::Litre ? litres : static_cast<double>(Mm3ToVolume(litres * 1e6L, units.Volume));
  };
  const auto length = [&](double mm) { return static_cast<double>(MmToLength(mm, units.Length)); };
  tables::TJson points = tables::TJson::array();
  for (const TWaterDrawResidual& point : fit.Points)
    points.push_back({{"level", length(point.LevelMm)},
                      {"measured", volume(point.MeasuredLitres)},
                      {"fitted", volume(point.FittedLitres)},
                      {"residual", volume(point.ResidualLitres)},
                      {"residual_percent", point.ResidualPercent ? tables::TJson(*point.ResidualPercent) : tables::TJson()}});
  const tables::TJson document{{"units", tables::UnitsJson(units)},
                               {"volume_factor", fit.VolumeFactor},
                               {"zero_offset", length(fit.ZeroOffsetMm)},
                               {"points", points},
                               {"largest_deviation_percent", fit.LargestDeviationPercent},
                               {"largest_deviation_point", fit.LargestDeviationPoint + 1},
                               {"max_deviation_percent", fit.MaxDeviationPercent},
                               {"passes", fit.Passes}};
  tables::WriteJson(out, document);
}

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
  // The laboratory fills the tank standing level and reads its own gauge: the
  // fitted zero offset is that gauge's, not the one of a tank mounted tilted.
  if (!options.WaterDrawPath.empty() && options.TiltDeg)
    throw EUsageError("--water-draw and --tilt cannot be given together: the water draw fits the tank as it "
                      "stood level, its zero offset that of the laboratory's gauge");
  // The float's and the stop valve's tables state the litres of the
  // drawing's cavity, beside a certificate whose totals would be calibrated.
  const bool floatGauge = options.Question == TQuestion::FloatGauge;
  if ((floatGauge || options.Question == TQuestion::StopValve) &&
      (options.TemperatureC || !options.WaterDrawPath.empty()))
    throw EUsageError(std::string(options.TemperatureC ? "--temperature" : "--water-draw") + " and " +
                      (floatGauge ? "--float-arm cannot be given together: the float gauge's"
                                  : "--tilt-range cannot be given together: the stop valve's") +
                      " table holds the litres of the tank as drawn");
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

void PrintFitReport(std::FILE* out, const TOptions& options, const TWaterDrawFit& fit,
                    std::string_view decimalSeparator) {
  const TUnits& units = options.Units;
  if (options.Format == tables::TOutputFormat::Json) {
    WriteFitJson(out, units, fit);
    return;
  }
  const tables::TLayout layout = tables::LayoutFor(options.Format, decimalSeparator);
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
  const auto level = [&](double mm) { return number(RoundToHundredth(static_cast<double>(MmToLength(mm, units.Length)))); };
  const auto volume = [&](double litres) { return number(StatedFitVolume(litres, units.Volume)); };
  const std::string lengthUnit(UnitSymbol(units.Length)), volumeUnit(UnitSymbol(units.Volume));

  line({"volume factor K", number(StatedVolumeFactor(fit.VolumeFactor))});
  line({"zero offset (" + lengthUnit + ")", level(fit.ZeroOffsetMm)});
  line({"point", "level (" + lengthUnit + ")", "measured (" + volumeUnit + ")", "fitted (" + volumeUnit + ")",
        "residual (" + volumeUnit + ")", "residual (%)"});
  for (std::size_t i = 0; i < fit.Points.size(); ++i) {
    const TWaterDrawResidual& point = fit.Points[i];
    line({std::to_string(i + 1), units.Length == TLengthUnit::Millimetre ? number(point.LevelMm) : level(point.LevelMm),
          volume(point.MeasuredLitres), volume(point.FittedLitres), volume(point.ResidualLitres),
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
