// The arithmetic's own cost: one volume, one table row, one number's text,
// one level for a volume.

#include "model/level_for_volume.h"
#include "model/mounting.h"
#include "model/number_text.h"
#include "model/tank_inputs.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/uncertainty.h"
#include "model/volume.h"
#include "model/volume_tables.h"
#include "model/water_draw.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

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

TCavityProfile ProfileWithSliders(int shape, int fullness) {
  TTankInputs inputs = DefaultTankInputs(".");
  inputs.ShapePosition = shape;
  inputs.FullnessPosition = fullness;
  return ProfileFromInputs(inputs, ".");
}

// 1,001 volumes from the empty to the full tank, evenly spaced.
std::vector<double> VolumesAcross(const TCavityProfile& profile) {
  const double total = VolumeAtLevel(profile, profile.Height);
  std::vector<double> volumes;
  for (int i = 0; i <= 1000; ++i)
    volumes.push_back(total * i / 1000);
  return volumes;
}

double CountedVolumeAtLevel(const TCavityProfile& profile, double level, void* calls) {
  ++*static_cast<int*>(calls);
  return VolumeAtLevel(profile, level);
}

// Corner shapes (slider positions shape, fullness): the search's cost in
// VolumeAtLevel calls, mean and worst over the volumes, and its time.
void BM_LevelForVolume(benchmark::State& state) {
  const TCavityProfile profile = ProfileWithSliders(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::vector<double> volumes = VolumesAcross(profile);
  int worst = 0;
  long total = 0;
  for (double volume : volumes) {
    int calls = 0;
    benchmark::DoNotOptimize(SearchLevelForVolume(profile, volume, CountedVolumeAtLevel, &calls));
    worst = std::max(worst, calls);
    total += calls;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LevelForVolume(profile, volumes[next]));
    next = next + 1 == volumes.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["calls_mean"] = static_cast<double>(total) / static_cast<double>(volumes.size());
  state.counters["calls_worst"] = worst;
}
BENCHMARK(BM_LevelForVolume)->Args({77, 80})->Args({0, 0})->Args({100, 80})->Args({150, 80})->Args({200, 200});

// The table by volume at 0.01 litres on the default tank (4,454 rows) and the
// gauge table at 1,000 steps (1,001 rows); BM_TareTableRows gives the tare
// table's time for the same row counts.
void BM_VolumeStepTable(benchmark::State& state) {
  const TCavityProfile profile = DefaultProfile();
  std::int64_t rows = 0;
  for (auto _ : state) {
    TVolumeStepTable table(profile, 0.01L);
    rows = table.RowCount();
    while (!table.Done())
      benchmark::DoNotOptimize(table.Next());
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_VolumeStepTable)->Unit(benchmark::kMicrosecond);

void BM_GaugeTable(benchmark::State& state) {
  const TCavityProfile profile = DefaultProfile();
  for (auto _ : state) {
    TGaugeTable table(profile, static_cast<int>(state.range(0)));
    while (!table.Done())
      benchmark::DoNotOptimize(table.Next());
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
  state.counters["rows"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(BM_GaugeTable)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tare tables of 4,454 and 1,001 rows: cavities of 22,265 and 5,000 mm.
BENCHMARK(BM_TareTable)->Name("BM_TareTableRows")->Arg(22'270)->Arg(5'005)->Unit(benchmark::kMicrosecond);

// The default tare table (41 rows) with the expanded uncertainty of every row
// from four tolerances: the moved tanks built once per table, then two
// volumes per tolerance and row. Against BM_TareTable/202; goal 10 times.
void BM_TareTableWithUncertainty(benchmark::State& state) {
  const TTank tank = DefaultTank();
  const TCavityProfile profile = ProfileOf(tank);
  const TTolerances tolerances{0.5, 0.5, 0.5, 0.1};
  for (auto _ : state) {
    const TUncertaintyPropagation propagation(tank, tolerances);
    TTareTable table(profile);
    while (!table.Done()) {
      const TTareRow row = table.Next();
      benchmark::DoNotOptimize(row);
      benchmark::DoNotOptimize(propagation.AtLevel(row.LevelMm));
    }
  }
  state.SetItemsProcessed(state.iterations() * 41);
}
BENCHMARK(BM_TareTableWithUncertainty)->Unit(benchmark::kMicrosecond);

// The same with the height's tolerance 2 mm: the rows from 194.8 mm up lie
// within the cavity height's tolerance of the roof, where the volume along
// the height is computed as it is (the 195 mm row here), the rest linear.
// Against BM_TareTable/202; goal 10 times.
void BM_TareTableWithUncertaintyAtTheEnds(benchmark::State& state) {
  const TTank tank = DefaultTank();
  const TCavityProfile profile = ProfileOf(tank);
  const TTolerances tolerances{0.5, 0.4, 2, 0.1};
  for (auto _ : state) {
    const TUncertaintyPropagation propagation(tank, tolerances);
    TTareTable table(profile);
    while (!table.Done()) {
      const TTareRow row = table.Next();
      benchmark::DoNotOptimize(row);
      benchmark::DoNotOptimize(propagation.AtLevel(row.LevelMm));
    }
  }
  state.SetItemsProcessed(state.iterations() * 41);
}
BENCHMARK(BM_TareTableWithUncertaintyAtTheEnds)->Unit(benchmark::kMicrosecond);

// The same of the tank tilted 5 degrees: every moved tank mounted, and each
// of its volumes a tilted one. Against BM_TareTableWithUncertainty.
void BM_TiltedTareTableWithUncertainty(benchmark::State& state) {
  const TTank tank = DefaultTank();
  const TTolerances tolerances{0.5, 0.5, 0.5, 0.1};
  const TMounting mounting{5, 0, std::nullopt};
  const TVolumeCurve curve = MountedCurve(ProfileOf(tank), mounting);
  for (auto _ : state) {
    const TUncertaintyPropagation propagation(tank, tolerances, mounting);
    TTareTable table(curve);
    while (!table.Done()) {
      const TTareRow row = table.Next();
      benchmark::DoNotOptimize(row);
      benchmark::DoNotOptimize(propagation.AtLevel(row.LevelMm));
    }
  }
  state.SetItemsProcessed(state.iterations() * 41);
}
BENCHMARK(BM_TiltedTareTableWithUncertainty)->Unit(benchmark::kMicrosecond);

// A water draw of 1,000 points across the default tank, made with K = 1.012,
// δ = 1.5 mm and ±0.01 % on alternate points (more would make readings 0.19 mm
// apart fall); goal 50 ms.
void BM_WaterDrawFit(benchmark::State& state) {
  const TCavityProfile profile = DefaultProfile();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<TWaterDrawPoint> points;
  for (std::size_t i = 1; i <= count; ++i) {
    const double level = 190.0 * static_cast<double>(i) / static_cast<double>(count);
    const double litres = 1.012 * VolumeAtLevel(profile, level + 1.5) * 1e-6 * (i % 2 ? 1.0001 : 0.9999);
    points.push_back({level, litres});
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(FitWaterDraw(profile, points));
  state.counters["points"] = static_cast<double>(count);
}
BENCHMARK(BM_WaterDrawFit)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
