#include "cli/points_output.h"

#include "tables/columns.h"
#include "tables/point_formats.h"
#include "tables/point_formats_json.h"
#include "model/number_text.h"
#include "model/sender_points.h"

namespace torotare::cli {

namespace {

std::string Table(const TSenderTable& table, std::string_view separator) {
  const TUnits& units = table.Units;
  std::string out = "№\tУровень, %\tОбъём, %\t" + std::string(tables::UnitHeader(tables::TQuantity::Level, units)) +
                    "\t" + std::string(tables::UnitHeader(tables::TQuantity::Volume, units)) + "\n";
  for (std::size_t i = 0; i < table.Points.size(); ++i) {
    const TSenderPoint& p = table.Points[i];
    out += IntToStr(static_cast<std::int64_t>(i + 1)) + "\t" + FloatToStr(p.LevelPercent, separator) + "\t" +
           FloatToStr(p.VolumePercent, separator) + "\t" + FloatToStr(p.Level, separator) + "\t" +
           FloatToStr(p.Volume, separator) + "\n";
  }
  out += "worst error between the points: " + FloatToStr(table.WorstError, separator) + " " +
         std::string(UnitSymbol(units.Volume)) + " (" + FloatToStr(table.WorstErrorPercent, separator) +
         " % of the total) at " + FloatToStr(RoundedLevel(table.WorstErrorLevelMm, units.Length), separator) + " " +
         std::string(UnitSymbol(units.Length)) + "\n";
  return out;
}

} // namespace

std::string PointsText(const TOptions& options, const TCavityProfile& profile, std::string_view decimalSeparator) {
  const TSenderTable table = OptimalSenderTable(profile, options.PointCount, options.Units);
  const std::optional<tables::TPointFormat> format = tables::ParsePointFormat(options.PointsFormat);
  if (!format)
    return Table(table, decimalSeparator);
  switch (*format) {
  case tables::TPointFormat::Csv:
    return tables::PointsCsv(table, decimalSeparator);
  case tables::TPointFormat::Victron:
    return tables::VictronShape(table);
  case tables::TPointFormat::EspHome:
    return tables::EspHomeFilter(table);
  case tables::TPointFormat::NodeRed:
    return tables::NodeRedFlow(table) + "\n";
  case tables::TPointFormat::Json:
    return tables::PointsJson(table, options.Tank) + "\n";
  }
  return "";
}

} // namespace torotare::cli
