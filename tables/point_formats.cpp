#include "tables/point_formats.h"

#include "tables/columns.h"
#include "tables/held_rows.h"
#include "tables/table_writer.h"
#include "tables/text_output.h"
#include "model/number_text.h"
#include "model/single_precision.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace torotare::tables {

namespace {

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

TTable PointsTable(const TSenderTable& table) {
  // The values as the device receives them, to the digits the search chose.
  TTable points{{{TQuantity::RowNumber, QT_TRANSLATE_NOOP("TColumns", "№"), "row"},
                 {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "Уровень, %"), "level_percent"},
                 {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "Объём, %"), "volume_percent"},
                 {TQuantity::LevelAsShown, {}, "level"},
                 {TQuantity::VolumeAsShown, {}, "volume"}},
                static_cast<std::int64_t>(table.Points.size()),
                {}};
  points.Rows = HeldRows(table.Points, [](std::size_t index, const TSenderPoint& point, std::span<double> v) {
    v[0] = static_cast<double>(index + 1);
    v[1] = point.LevelPercent;
    v[2] = point.VolumePercent;
    v[3] = point.Level;
    v[4] = point.Volume;
  });
  return points;
}

std::string PointsCsv(const TSenderTable& table, const TNumberFormat& numbers) {
  return TableText(PointsTable(table), TNumberFormat(numbers.DecimalSeparator, table.Units), TOutputFormat::Csv);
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
