// The few-point table for level senders, and what units and mass add to a
// table's rows.

#include "model/fill_level.h"
#include "model/lpg_density.h"
#include "model/sender_points.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/units.h"
#include "model/volume.h"

#include <benchmark/benchmark.h>

namespace {

using namespace torotare;

// --points N on the default tank: the grid's optimum, the refinement off the
// grid, and the exact error of the shown points.
void BM_OptimalSenderTable(benchmark::State& state) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  for (auto _ : state)
    benchmark::DoNotOptimize(OptimalSenderTable(profile, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OptimalSenderTable)->Arg(9)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();
