// The few-point table for level senders, and what units and mass add to a
// table's rows.

#include "tables/model_tables.h"
#include "tables/table_json.h"
#include "tables/table_writer.h"
#include "model/fill_level.h"
#include "model/lpg_density.h"
#include "model/sender_points.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/units.h"
#include "model/volume.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace torotare;

// --points N on the default tank, free volumes (the default): the minimax
// search on 8,192 samples of the curve, the fit of the volumes to the shown
// levels, the polish on the shown digits, and all of it again for N − 1
// points with one added; the exact error of the shown points.
void BM_OptimalSenderTable(benchmark::State& state) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  for (auto _ : state)
    benchmark::DoNotOptimize(OptimalSenderTable(profile, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OptimalSenderTable)->Arg(9)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

// The same with the points on the curve: the grid's optimum and its
// refinement off the grid, twice (N and N − 1).
void BM_OnCurveSenderTable(benchmark::State& state) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  const TSenderRequest request{static_cast<int>(state.range(0)), {}, TPointReader::Decimals,
                               TPointPlacement::OnCurve};
  for (auto _ : state)
    benchmark::DoNotOptimize(SenderTable(profile, request));
}
BENCHMARK(BM_OnCurveSenderTable)->Arg(9)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

// Victron's string: the free search for a lower bound, then the exact
// bottleneck path on the grid of whole percentages.
void BM_WholePercentSenderTable(benchmark::State& state) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  const TSenderRequest request{static_cast<int>(state.range(0)), {}, TPointReader::WholePercent};
  for (auto _ : state)
    benchmark::DoNotOptimize(SenderTable(profile, request));
}
BENCHMARK(BM_WholePercentSenderTable)->Arg(4)->Arg(9)->Arg(11)->Unit(benchmark::kMillisecond);

// One row of a 20,001-row tare table (100 m cavity) as the plain table forms
// it (mm, litres), and in inches and US gallons with the mass of propane at
// 15 °C beside it: the columns the units and the mass add.
TCavityProfile TallProfile() {
  return ProfileOf(MakeTank(600, 160, 100005, 2.5L, 77, 80));
}

void BM_TareRowsPlain(benchmark::State& state) {
  const TCavityProfile profile = TallProfile();
  for (auto _ : state) {
    for (std::int64_t k = 0; k < 20001; ++k) {
      const double level = std::min(static_cast<double>(5 * k), profile.Height);
      const double volume = VolumeAtLevel(profile, level);
      benchmark::DoNotOptimize(LitresOf(MillilitresOf(volume)));
      benchmark::DoNotOptimize(RoundToHundredth(level));
    }
  }
  state.SetItemsProcessed(state.iterations() * 20001);
}
BENCHMARK(BM_TareRowsPlain)->Unit(benchmark::kMillisecond);

void BM_TareRowsInUnitsWithMass(benchmark::State& state) {
  const TCavityProfile profile = TallProfile();
  const TLevelStep step = MakeLevelStep(0.25L, TLengthUnit::Inch);
  const double density = LiquidDensity(Propane, 15);
  for (auto _ : state) {
    for (std::int64_t k = 0; k < 20001; ++k) {
      const double level = std::min(StepLevelMm(k, step), profile.Height);
      const double volume = VolumeAtLevel(profile, level);
      benchmark::DoNotOptimize(VolumeOfThousandths(VolumeThousandthsOf(volume, TVolumeUnit::UsGallon)));
      benchmark::DoNotOptimize(RoundedLevel(level, TLengthUnit::Inch));
      benchmark::DoNotOptimize(MassKg(volume, density));
    }
  }
  state.SetItemsProcessed(state.iterations() * 20001);
}
BENCHMARK(BM_TareRowsInUnitsWithMass)->Unit(benchmark::kMillisecond);

// The same 20,001 rows written by the column model's writer to /dev/null,
// as torotare-table prints them: the plain table, then in inches and US
// gallons with a column of kilograms, then as JSON.
std::FILE* Discard() {
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  return sink;
}

void BM_WriteTablePlain(benchmark::State& state) {
  const tables::TTable table = tables::TareTable(LevelCurve(TallProfile()), TLevelStep{});
  for (auto _ : state)
    tables::WriteTable(Discard(), table, TNumberFormat("."), tables::TOutputFormat::Table);
  state.SetItemsProcessed(state.iterations() * table.RowCount);
}
BENCHMARK(BM_WriteTablePlain)->Unit(benchmark::kMillisecond);

void BM_WriteTableInUnitsWithMass(benchmark::State& state) {
  // A quarter inch is 6.35 mm: 15,749 rows, so the figure is per row.
  const tables::TTable table = tables::WithMass(
      tables::TareTable(LevelCurve(TallProfile()), MakeLevelStep(0.25L, TLengthUnit::Inch)), LiquidDensity(Propane, 15));
  const TUnits units{TLengthUnit::Inch, TVolumeUnit::UsGallon};
  for (auto _ : state)
    tables::WriteTable(Discard(), table, TNumberFormat(".", units), tables::TOutputFormat::Table);
  state.SetItemsProcessed(state.iterations() * table.RowCount);
}
BENCHMARK(BM_WriteTableInUnitsWithMass)->Unit(benchmark::kMillisecond);

void BM_WriteTableInUnits(benchmark::State& state) {
  const tables::TTable table =
      tables::TareTable(LevelCurve(TallProfile()), MakeLevelStep(0.25L, TLengthUnit::Inch));
  const TUnits units{TLengthUnit::Inch, TVolumeUnit::UsGallon};
  for (auto _ : state)
    tables::WriteTable(Discard(), table, TNumberFormat(".", units), tables::TOutputFormat::Table);
  state.SetItemsProcessed(state.iterations() * table.RowCount);
}
BENCHMARK(BM_WriteTableInUnits)->Unit(benchmark::kMillisecond);

void BM_WriteTableJson(benchmark::State& state) {
  const tables::TTable table = tables::TareTable(LevelCurve(TallProfile()), TLevelStep{});
  for (auto _ : state)
    tables::WriteTableJson(Discard(), tables::TJson::object(), table, {});
  state.SetItemsProcessed(state.iterations() * table.RowCount);
}
BENCHMARK(BM_WriteTableJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
