#include "tables/point_formats.h"

#include "tables/columns.h"
#include "tables/text_output.h"
#include "model/number_text.h"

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

// Rounds `value`, a share of 1, to a whole percentage.
long WholePercent(long double share) { return std::lround(static_cast<double>(share * 100)); }

// Whether the float nearest `value` still reads as `value` to `decimals`
// places: single precision keeps about seven significant digits.
bool FloatHolds(double value, int decimals) {
  const long double scale = std::pow(10.0L, decimals);
  const long double shown = std::round(value * scale);
  const long double kept = std::round(static_cast<long double>(static_cast<float>(value)) * scale);
  return shown == kept;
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

std::string VictronShape(const TSenderTable& table) {
  const std::size_t count = table.Points.size();
  if (count > static_cast<std::size_t>(VictronMaxPoints))
    throw EDeviceLimit("Victron's custom tank shape takes at most " + std::to_string(VictronMaxPoints) +
                       " points, 0 % and 100 % included (nine between them)");
  const TSenderPoint& full = table.Points.back();
  std::string shape;
  long lastLevel = 0, lastVolume = 0;
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const TSenderPoint& point = table.Points[i];
    const long level = WholePercent(static_cast<long double>(point.LevelMm) / full.LevelMm);
    const long volume = WholePercent(static_cast<long double>(point.Volume) / full.Volume);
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
  std::string out = "filters:\n  - calibrate_linear:\n      method: exact\n      datapoints:\n        # level (" +
                    std::string(UnitSymbol(table.Units.Length)) + ") -> volume (" +
                    std::string(UnitSymbol(table.Units.Volume)) + ")\n";
  for (const TSenderPoint& point : table.Points) {
    if (!FloatHolds(point.Level, 2) || !FloatHolds(point.Volume, 3))
      throw EDeviceLimit("ESPHome keeps calibrate_linear's points in single precision, about 7 significant digits: " +
                         FloatToStr(point.Level, ".") + " -> " + FloatToStr(point.Volume, ".") +
                         " would not be kept as shown");
    out += "        - " + FloatToStr(point.Level, ".") + " -> " + FloatToStr(point.Volume, ".") + '\n';
  }
  return out;
}

} // namespace torotare::tables
