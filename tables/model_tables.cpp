#include "tables/model_tables.h"

#include "model/lpg_density.h"
#include "model/tare_table.h"
#include "model/volume_tables.h"

#include <algorithm>

namespace torotare::tables {

namespace {

const TColumn RowColumn{TQuantity::RowNumber, QT_TRANSLATE_NOOP("TColumns", "№"), "row"};

} // namespace

TTable TareTable(const TVolumeCurve& curve, const TLevelStep& step) {
  // Built once here so that a table too long is refused before any row.
  const TTareTable first(curve, step);
  return {{RowColumn, {TQuantity::Volume, {}, "volume"}, {TQuantity::StepLevel, {}, "level"}},
          first.RowCount(),
          [curve, step] {
            return RowsOf(TTareTable(curve, step), [](const TTareTable& table, const TTareRow& row, std::span<double> v) {
              v[0] = static_cast<double>(row.Number);
              v[1] = table.LastVolumeMm3();
              v[2] = row.LevelMm;
            });
          }};
}

TTable VolumeStepTable(const TVolumeCurve& curve, long double stepLitres) {
  const TVolumeStepTable first(curve, stepLitres);
  return {{RowColumn, {TQuantity::Volume, {}, "volume"}, {TQuantity::Level, {}, "level"}},
          first.RowCount(),
          [curve, stepLitres] {
            return RowsOf(TVolumeStepTable(curve, stepLitres),
                          [](const TVolumeStepTable& table, const TTareRow& row, std::span<double> v) {
                            v[0] = static_cast<double>(row.Number);
                            v[1] = table.LastVolumeMm3();
                            v[2] = table.LastLevelMm();
                          });
          }};
}

TTable GaugeTable(const TVolumeCurve& curve, int divisions) {
  const TGaugeTable first(curve, divisions);
  return {{RowColumn,
           {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "Уровень, %"), "level_percent"},
           {TQuantity::Percent, QT_TRANSLATE_NOOP("TColumns", "Объём, %"), "volume_percent"},
           {TQuantity::Level, {}, "level"},
           {TQuantity::Volume, {}, "volume"}},
          first.RowCount(),
          [curve, divisions] {
            return RowsOf(TGaugeTable(curve, divisions),
                          [](const TGaugeTable& table, const TGaugeRow& row, std::span<double> v) {
                            v[0] = static_cast<double>(row.Number);
                            v[1] = row.LevelPercent;
                            v[2] = row.VolumePercent;
                            v[3] = table.LastLevelMm();
                            v[4] = table.LastVolumeMm3();
                          });
          }};
}

TTable WithMass(TTable table, double densityKgPerL) {
  (void)MassKg(0, densityKgPerL); // refuses a density of 0 or less now, not at the first row
  const auto volume = std::ranges::find(table.Columns, TQuantity::Volume, &TColumn::Quantity);
  const std::size_t volumeIndex = static_cast<std::size_t>(volume - table.Columns.begin());
  const std::size_t inner = table.Columns.size();
  table.Columns.push_back({TQuantity::Mass, {}, "mass"});

  class TCursor final : public TRowCursor {
  public:
    TCursor(std::unique_ptr<TRowCursor> rows, std::size_t inner, std::size_t volume, double density)
        : Rows(std::move(rows)), Inner(inner), Volume(volume), Density(density) {}
    bool Done() const override { return Rows->Done(); }
    void Next(std::span<double> values) override {
      Rows->Next(values.first(Inner));
      values[Inner] = MassKg(values[Volume], Density);
    }

  private:
    std::unique_ptr<TRowCursor> Rows;
    std::size_t Inner, Volume;
    double Density;
  };
  table.Rows = [rows = std::move(table.Rows), inner, volumeIndex, densityKgPerL] {
    return std::make_unique<TCursor>(rows(), inner, volumeIndex, densityKgPerL);
  };
  return table;
}

} // namespace torotare::tables
