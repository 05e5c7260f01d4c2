#include "run/run_tables.h"

#include "tables/model_tables.h"
#include "tables/mounting_tables.h"
#include "tables/point_formats.h"
#include "tables/uncertainty_column.h"

#include <algorithm>
#include <cassert>

namespace torotare::run {

namespace {

// The liquid's mass beside a table's volumes, with a density.
tables::TTable WithLiquid(tables::TTable table, const TAssembly& pieces) {
  if (const std::optional<double>& density = pieces.Run().DensityKgPerL)
    return tables::WithMass(std::move(table), *density);
  return table;
}

tables::TTable Tare(const TAssembly& pieces) {
  tables::TTable table = WithLiquid(tables::TareTable(pieces.Curve(), pieces.Run().Step), pieces);
  // Each row's uncertainty, of the tank as calibrated and mounted.
  if (pieces.Uncertainty())
    table = tables::WithUncertainty(std::move(table), pieces.SharedUncertainty());
  return table;
}

tables::TTable ByVolume(const TAssembly& pieces) {
  return WithLiquid(tables::VolumeStepTable(pieces.Curve(), pieces.Run().VolumeStepLitres), pieces);
}

tables::TTable Gauge(const TAssembly& pieces) {
  return WithLiquid(tables::GaugeTable(pieces.Curve(), pieces.Run().GaugeDivisions), pieces);
}

tables::TTable Points(const TAssembly& pieces) { return tables::PointsTable(pieces.Points()); }

std::string PointsJson(const TAssembly& pieces) {
  return tables::PointsText(pieces.Points(), tables::TPointFormat::Json, pieces.Numbers(), pieces.Run().Tank);
}

tables::TTable Float(const TAssembly& pieces) { return tables::FloatTable(pieces.Float()); }

tables::TTable StopValve(const TAssembly& pieces) { return tables::StopValveTable(pieces.StopValve()); }

constexpr TTableEntry Entries[] = {
    {TTableKind::Tare, "tare", "Tare table", Tare},
    {TTableKind::ByVolume, "by-volume", "Tare table", ByVolume},
    {TTableKind::Gauge, "gauge", "Gauge", Gauge},
    {TTableKind::Points, "points", "Points", Points, PointsJson},
    {TTableKind::Float, "float", "Float", Float},
    {TTableKind::StopValve, "stop-valve", "Real fill limit", StopValve},
};

} // namespace

std::span<const TTableEntry> RunTables() { return Entries; }

const TTableEntry& EntryOf(TTableKind kind) {
  const auto entry = std::ranges::find(Entries, kind, &TTableEntry::Kind);
  assert(entry != std::end(Entries));
  return *entry;
}

std::optional<TTableKind> TableOf(TQuestion question) {
  switch (question) {
  case TQuestion::TareTable:
  case TQuestion::Total: return TTableKind::Tare;
  case TQuestion::VolumeStep: return TTableKind::ByVolume;
  case TQuestion::Gauge: return TTableKind::Gauge;
  case TQuestion::Points: return TTableKind::Points;
  case TQuestion::FloatGauge: return TTableKind::Float;
  case TQuestion::StopValve: return TTableKind::StopValve;
  default: return std::nullopt;
  }
}

} // namespace torotare::run
