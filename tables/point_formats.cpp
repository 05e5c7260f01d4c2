#include "tables/point_formats.h"

#include "tables/columns.h"
#include "tables/held_rows.h"
#include "tables/table_writer.h"
#include "tables/text_output.h"
#include "model/number_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace torotare::tables {

namespace {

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

TTable PointsTable(const TSenderTable& table) {
  // The shown values in the model's units, which the columns show again as
  // they were: the shown level in mm and the volume before rounding.
  TTable points{{{TQuantity::RowNumber, QT_TRANSLATE_NOOP("TColumns", "№"), "row"},
                 {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "Уровень, %"), "level_percent"},
                 {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "Объём, %"), "volume_percent"},
                 {TQuantity::Level, {}, "level"},
                 {TQuantity::Volume, {}, "volume"}},
                static_cast<std::int64_t>(table.Points.size()),
                {}};
  points.Rows = HeldRows(table.Points, [](std::size_t index, const TSenderPoint& point, std::span<double> v) {
    v[0] = static_cast<double>(index + 1);
    v[1] = point.LevelPercent;
    v[2] = point.VolumePercent;
    v[3] = point.LevelMm;
    v[4] = point.VolumeMm3;
  });
  return points;
}

std::string PointsCsv(const TSenderTable& table, const TNumberFormat& numbers) {
  return TableText(PointsTable(table), TNumberFormat(numbers.DecimalSeparator, table.Units), TOutputFormat::Csv);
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

namespace {

// The forms' members in the order of their names, indented by four, as the
// devices' own examples show them.
using TSortedJson = nlohmann::json;

std::string Written(const TSortedJson& document) {
  return document.dump(4, ' ', false, TSortedJson::error_handler_t::replace);
}

double InUnit(long double mm, TLengthUnit unit) { return static_cast<double>(MmToLength(mm, unit)); }

// The unit names of the convert-units package, which the node converts with:
// "gal" is its US gallon, and it has no imperial one.
std::string NodeRedUnit(TVolumeUnit unit) {
  switch (unit) {
  case TVolumeUnit::Litre:
    return "l";
  case TVolumeUnit::CubicMetre:
    return "m3";
  case TVolumeUnit::UsGallon:
    return "gal";
  case TVolumeUnit::ImperialGallon:
    break;
  }
  throw EDeviceLimit("node-red-contrib-tank-volume converts units with convert-units, which has no imperial "
                     "gallon: choose l, m3 or usgal");
}

} // namespace

std::string PointsJson(const TSenderTable& table, const std::optional<TTank>& tank) {
  const TUnits units = table.Units;
  TSortedJson root;
  if (tank) {
    const TTankDimensions& d = tank->Dimensions;
    root["inputs"] = {{"outer", InUnit(d.OuterDiameter, units.Length)},
                      {"inner", InUnit(d.InnerDiameter, units.Length)},
                      {"height", InUnit(d.OverallHeight, units.Length)},
                      {"wall", InUnit(d.WallThickness, units.Length)},
                      {"shape", tank->ShapePosition},
                      {"fullness", tank->FullnessPosition}};
  }
  root["units"] = {{"length", UnitName(units.Length)}, {"volume", UnitName(units.Volume)}};
  const TSenderPoint& full = table.Points.back();
  root["height"] = full.Level;
  root["total"] = full.Volume;
  root["columns"] = {"level", "volume", "level_percent", "volume_percent"};
  TSortedJson rows = TSortedJson::array();
  for (const TSenderPoint& point : table.Points)
    rows.push_back({point.Level, point.Volume, point.LevelPercent, point.VolumePercent});
  root["rows"] = rows;
  root["worst_error"] = {{"volume", table.WorstError},
                         {"percent", table.WorstErrorPercent},
                         {"level", RoundedLevel(table.WorstErrorLevelMm, units.Length)}};
  return Written(root);
}

std::string NodeRedFlow(const TSenderTable& table) {
  const std::string volumeUnit = NodeRedUnit(table.Units.Volume);
  TSortedJson customTable = TSortedJson::array();
  for (const TSenderPoint& point : table.Points)
    customTable.push_back({{"height", point.Level}, {"volume", point.Volume}});
  // The node's own settings, as its editor saves them; "fluid": the sender
  // measures the height of the liquid, not the space above it.
  const TSortedJson node{{"id", "70a3c51e2b9d4f68"},
                         {"type", "tank-volume"},
                         {"name", "torotare"},
                         {"tankType", "custom_table"},
                         {"inputField", "payload"},
                         {"outputField", "payload"},
                         {"measurement", "fluid"},
                         {"inputUnit1", UnitName(table.Units.Length)},
                         {"inputUnit2", volumeUnit},
                         {"outputUnit", volumeUnit},
                         {"topLimit", 0},
                         {"bottomLimit", 0},
                         {"customTable", customTable},
                         {"x", 300},
                         {"y", 100},
                         {"wires", TSortedJson::array({TSortedJson::array()})}};
  return Written(TSortedJson::array({node}));
}

std::string PointsText(const TSenderTable& table, std::optional<TPointFormat> form, const TNumberFormat& numbers,
                       const TTank& tank) {
  if (!form) {
    const TUnits& units = table.Units;
    const std::string& decimalSeparator = numbers.DecimalSeparator;
    return TableText(PointsTable(table), TNumberFormat(decimalSeparator, units), TOutputFormat::Table) +
           "worst error between the points: " + FloatToStr(table.WorstError, decimalSeparator) + " " +
           std::string(UnitSymbol(units.Volume)) + " (" + FloatToStr(table.WorstErrorPercent, decimalSeparator) +
           " % of the total) at " + FloatToStr(RoundedLevel(table.WorstErrorLevelMm, units.Length), decimalSeparator) +
           " " + std::string(UnitSymbol(units.Length)) + "\n";
  }
  switch (*form) {
  case TPointFormat::Csv: return PointsCsv(table, numbers);
  case TPointFormat::Victron: return VictronShape(table);
  case TPointFormat::EspHome: return EspHomeFilter(table);
  case TPointFormat::NodeRed: return NodeRedFlow(table) + "\n";
  case TPointFormat::Json: return PointsJson(table, tank) + "\n";
  }
  return {};
}

} // namespace torotare::tables
