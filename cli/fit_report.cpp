#include "cli/fit_report.h"

#include "model/calibration.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/units.h"
#include "tables/table_json.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace torotare::cli {

namespace {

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

void PrintFitReport(std::FILE* out, const TOptions& options, const TWaterDrawFit& fit) {
  const TUnits& units = options.Numbers.Units;
  const TNumberFormat& numbers = options.Numbers;
  if (options.OutputFormat == tables::TOutputFormat::Json) {
    WriteFitJson(out, units, fit);
    return;
  }
  const tables::TLayout layout = tables::LayoutFor(options.OutputFormat, numbers);
  tables::TOutputBuffer buffer(out);
  const auto number = [&](double value) { return numbers.Text(value); };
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
