#include "tables/point_formats_json.h"

#include "tables/point_formats.h"
#include "model/units.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace torotare::tables {

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string Written(const QJsonDocument& document) {
  const QByteArray bytes = document.toJson(QJsonDocument::Indented);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

double InUnit(long double mm, TLengthUnit unit) { return static_cast<double>(MmToLength(mm, unit)); }

// The unit names of the convert-units package, which the node converts with:
// "gal" is its US gallon, and it has no imperial one.
QString NodeRedUnit(TVolumeUnit unit) {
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
  QJsonObject root;
  if (tank) {
    const TTankDimensions& d = tank->Dimensions;
    root["inputs"] = QJsonObject{{"outer", InUnit(d.OuterDiameter, units.Length)},
                                 {"inner", InUnit(d.InnerDiameter, units.Length)},
                                 {"height", InUnit(d.OverallHeight, units.Length)},
                                 {"wall", InUnit(d.WallThickness, units.Length)},
                                 {"shape", tank->ShapePosition},
                                 {"fullness", tank->FullnessPosition}};
  }
  root["units"] = QJsonObject{{"length", Text(UnitName(units.Length))}, {"volume", Text(UnitName(units.Volume))}};
  const TSenderPoint& full = table.Points.back();
  root["height"] = full.Level;
  root["total"] = full.Volume;
  root["columns"] = QJsonArray{"level", "volume", "level_percent", "volume_percent"};
  QJsonArray rows;
  for (const TSenderPoint& point : table.Points)
    rows.append(QJsonArray{point.Level, point.Volume, point.LevelPercent, point.VolumePercent});
  root["rows"] = rows;
  root["worst_error"] = QJsonObject{{"volume", table.WorstError},
                                    {"percent", table.WorstErrorPercent},
                                    {"level", RoundedLevel(table.WorstErrorLevelMm, units.Length)}};
  return Written(QJsonDocument(root));
}

std::string NodeRedFlow(const TSenderTable& table) {
  const QString volumeUnit = NodeRedUnit(table.Units.Volume);
  QJsonArray customTable;
  for (const TSenderPoint& point : table.Points)
    customTable.append(QJsonObject{{"height", point.Level}, {"volume", point.Volume}});
  // The node's own settings, as its editor saves them; "fluid": the sender
  // measures the height of the liquid, not the space above it.
  QJsonObject node{{"id", "70a3c51e2b9d4f68"},
                   {"type", "tank-volume"},
                   {"name", "torotare"},
                   {"tankType", "custom_table"},
                   {"inputField", "payload"},
                   {"outputField", "payload"},
                   {"measurement", "fluid"},
                   {"inputUnit1", Text(UnitName(table.Units.Length))},
                   {"inputUnit2", volumeUnit},
                   {"outputUnit", volumeUnit},
                   {"topLimit", 0},
                   {"bottomLimit", 0},
                   {"customTable", customTable},
                   {"x", 300},
                   {"y", 100},
                   {"wires", QJsonArray{QJsonArray{}}}};
  return Written(QJsonDocument(QJsonArray{node}));
}

} // namespace torotare::tables
