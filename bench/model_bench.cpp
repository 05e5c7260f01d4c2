// The arithmetic's own cost: one volume, one table row, one number's text.

#include "model/number_text.h"
#include "model/tank_inputs.h"
#include "model/tare_table.h"
#include "model/volume.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace torotare;

TCavityProfile DefaultProfile() { return ProfileFromInputs(DefaultTankInputs("."), "."); }

// Levels across the three zones: bottom corners, straight wall, top corners.
void BM_VolumeAtLevel(benchmark::State& state) {
  const TCavityProfile profile = DefaultProfile();
  double level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VolumeAtLevel(profile, level));
    level = level >= 197 ? 0 : level + 5;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VolumeAtLevel);

// Heights giving 41, 20,001 and 1,000,000 rows.
void BM_TareTable(benchmark::State& state) {
  TTankInputs inputs = DefaultTankInputs(".");
  inputs.OverallHeight = std::to_string(state.range(0));
  const TCavityProfile profile = ProfileFromInputs(inputs, ".");
  std::int64_t rows = 0;
  for (auto _ : state) {
    TTareTable table(profile);
    rows = table.RowCount();
    while (!table.Done())
      benchmark::DoNotOptimize(table.Next());
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TareTable)->Arg(202)->Arg(100'005)->Arg(4'999'980)->Unit(benchmark::kMicrosecond);

// The texts a row shows: litres like 22.646 and levels like 100.
void BM_FormatGeneral(benchmark::State& state) {
  char text[GeneralFormatMaxChars + 8];
  std::int64_t millilitres = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatGeneral(static_cast<double>(millilitres * 0.001L), ",", text));
    millilitres = millilitres * 7 % 100'000'007;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatGeneral);

} // namespace

BENCHMARK_MAIN();
