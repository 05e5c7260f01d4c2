#include "tables/point_formats.h"

#include "tables/columns.h"
#include "tables/text_output.h"
#include "model/number_text.h"
#include "model/single_precision.h"

#include <cmath>
#include <string>

namespace torotare::tables {

namespace {

void AppendCsvField(std::string& out, const TLayout& layout, std::string_view text) {
  if (!NeedsQuotes(layout, text)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text)
    out += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
  out += '"';
}

// The table's points as the device reads them: a table searched for
// another device is searched again for this one, since the values a device
// holds decide which points are best for it.
TSenderTable ForReader(const TSenderTable& table, TPointReader reader) {
  if (table.Request.Reader == reader)
    return table;
  TSenderRequest request = table.Request;
  request.Reader = reader;
  return SenderTable(table.Profile, request);
}

} // namespace

std::optional<TPointFormat> ParsePointFormat(std::string_view name) {
  if (name == "csv")
    return TPointFormat::Csv;
  if (name == "victron")
    return TPointFormat::Victron;
  if (name == "esphome")
    return TPointFormat::EspHome;
  if (name == "node-red")
    return TPointFormat::NodeRed;
  if (name == "json")
    return TPointFormat::Json;
  return std::nullopt;
}

std::string PointsCsv(const TSenderTable& table, std::string_view decimalSeparator) {
  const TLayout layout = LayoutFor(TOutputFormat::Csv, decimalSeparator);
  const std::string_view header[] = {"№", "Уровень, %", "Объём, %", UnitHeader(TQuantity::Level, table.Units),
                                     UnitHeader(TQuantity::Volume, table.Units)};
  std::string out;
  for (std::size_t column = 0; column < std::size(header); ++column) {
    if (column != 0)
      out += layout.FieldSeparator;
    AppendCsvField(out, layout, header[column]);
  }
  out += layout.LineEnd;
  for (std::size_t i = 0; i < table.Points.size(); ++i) {
    const TSenderPoint& point = table.Points[i];
    const std::string cells[] = {IntToStr(static_cast<std::int64_t>(i + 1)),
                                 FloatToStr(point.LevelPercent, decimalSeparator),
                                 FloatToStr(point.VolumePercent, decimalSeparator),
                                 FloatToStr(point.Level, decimalSeparator), FloatToStr(point.Volume, decimalSeparator)};
    for (std::size_t column = 0; column < std::size(cells); ++column) {
      if (column != 0)
        out += layout.FieldSeparator;
      AppendCsvField(out, layout, cells[column]);
    }
    out += layout.LineEnd;
  }
  return out;
}

std::string VictronShape(const TSenderTable& searched) {
  if (searched.Points.size() > static_cast<std::size_t>(VictronMaxPoints))
    throw EDeviceLimit("Victron's custom tank shape takes at most " + std::to_string(VictronMaxPoints) +
                       " points, 0 % and 100 % included (nine between them)");
  const TSenderTable table = ForReader(searched, TPointReader::WholePercent);
  const std::size_t count = table.Points.size();
  std::string shape;
  long lastLevel = 0, lastVolume = 0;
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const TSenderPoint& point = table.Points[i];
    const long level = std::lround(point.LevelPercent), volume = std::lround(point.VolumePercent);
    if (level <= lastLevel || volume <= lastVolume || level > 99 || volume > 99)
      throw EDeviceLimit("Victron's custom tank shape takes whole percentages from 1 to 99, rising in both level and "
                         "volume: point " +
                         std::to_string(i + 1) + " (" + std::to_string(level) + " %, " + std::to_string(volume) +
                         " %) cannot follow the one before it; ask for fewer points");
    if (!shape.empty())
      shape += ',';
    shape += std::to_string(level) + ':' + std::to_string(volume);
    lastLevel = level;
    lastVolume = volume;
  }
  return shape + '\n';
}

std::string EspHomeFilter(const TSenderTable& table) {
  // Single precision must stay well below the points' own error, by the
  // same tenth that chose their digits.
  const double cost = SinglePrecisionCostMm3(table);
  if (cost * 10 > table.WorstErrorMm3) {
    const TVolumeUnit unit = table.Units.Volume;
    throw EDeviceLimit("ESPHome keeps calibrate_linear's points in single precision, about 7 significant digits: its "
                       "lines would stray up to " +
                       FloatToStr(ShownWorstError(cost, unit, table.Digits.Volume), ".") + " " +
                       std::string(UnitSymbol(unit)) + " from the printed points, more than a tenth of their error, " +
                       FloatToStr(table.WorstError, ".") + " " + std::string(UnitSymbol(unit)) +
                       "; choose fewer points or a larger unit");
  }
  std::string out = "filters:\n  - calibrate_linear:\n      method: exact\n      datapoints:\n        # level (" +
                    std::string(UnitSymbol(table.Units.Length)) + ") -> volume (" +
                    std::string(UnitSymbol(table.Units.Volume)) + ")\n";
  for (const TSenderPoint& point : table.Points)
    out += "        - " + FloatToStr(point.Level, ".") + " -> " + FloatToStr(point.Volume, ".") + '\n';
  return out;
}

} // namespace torotare::tables
