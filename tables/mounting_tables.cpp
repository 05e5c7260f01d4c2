#include "tables/mounting_tables.h"

#include "model/fill_level.h"
#include "tables/held_rows.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace torotare::tables {

TTable StopValveTable(const TStopValveTable& valve) {
  return {{{TQuantity::Angle, QT_TRANSLATE_NOOP("TColumns", "Наклон, %1"), "tilt"},
           {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "к 0°, %1"), "toward_0"},
           {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "к 90°, %1"), "toward_90"},
           {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "к 180°, %1"), "toward_180"}},
          static_cast<std::int64_t>(valve.Rows.size()),
          HeldRows(valve.Rows, [](const TStopValveRow& row, std::span<double> v) {
            v[0] = row.TiltDeg;
            for (std::size_t c = 0; c < row.Cells.size(); ++c)
              v[c + 1] = row.Cells[c].Percent;
          })};
}

TTable FloatTable(const TFittedFloatGauge& fitted) {
  const bool tilted = fitted.Setting.TiltDeg != 0;
  const bool sender = fitted.Sender.has_value();
  TTable table;
  table.Columns = {{TQuantity::Angle, QT_TRANSLATE_NOOP("TColumns", "Угол, %1"), "angle"},
                   {TQuantity::Level, QT_TRANSLATE_NOOP("TColumns", "Высота, %1"), "float_height"}};
  if (tilted)
    table.Columns.insert(table.Columns.end(),
                         {{TQuantity::Level, QT_TRANSLATE_NOOP("TColumns", "Радиус, %1"), "float_radius"},
                          {TQuantity::Angle, QT_TRANSLATE_NOOP("TColumns", "Азимут, %1"), "float_azimuth"},
                          {TQuantity::Level, QT_TRANSLATE_NOOP("TColumns", "Уровень, %1"), "gauge_level"}});
  table.Columns.insert(table.Columns.end(), {{TQuantity::Volume, {}, "volume"},
                                             {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "Объём, %"),
                                              "volume_percent"}});
  if (sender)
    table.Columns.push_back({TQuantity::Resistance, QT_TRANSLATE_NOOP("TColumns", "Сопротивление, %1"), "ohms"});
  table.RowCount = static_cast<std::int64_t>(fitted.Gauge.Rows.size());
  table.Rows = HeldRows(fitted.Gauge.Rows, [tilted, sender](const TFloatRow& row, std::span<double> v) {
    std::size_t c = 0;
    v[c++] = RoundToHundredth(row.AngleDeg);
    v[c++] = row.FloatHeightMm;
    if (tilted) {
      v[c++] = row.FloatRadiusMm;
      v[c++] = RoundToHundredth(row.FloatAzimuthDeg);
      v[c++] = row.GaugeLevelMm;
    }
    v[c++] = row.VolumeMm3;
    v[c++] = row.Percent;
    if (sender)
      v[c++] = RoundToHundredth(*row.Ohms);
  });
  return table;
}

} // namespace torotare::tables
