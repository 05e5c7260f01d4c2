// The tilted tank's cost: one volume, a 41-row table, a lookup (counted in
// tilted volumes), and the stop-valve and float tables built on them.

#include "model/float_gauge.h"
#include "model/level_for_volume.h"
#include "model/stop_valve.h"
#include "model/tank.h"
#include "model/fill_level.h"
#include "model/tare_table.h"
#include "model/tilted_volume.h"
#include "model/volume.h"
#include "model/volume_curve.h"
#include "model/volume_tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace torotare;

TCavityProfile Profile(int shape = 77, int fullness = 80) {
  TTankInputs inputs = DefaultTankInputs(".");
  inputs.ShapePosition = shape;
  inputs.FullnessPosition = fullness;
  return ProfileFromInputs(inputs, ".");
}

TTiltSetting Tilted(const TCavityProfile& profile, double tiltDeg, double towardDeg) {
  TTiltSetting setting = LevelSetting(profile);
  setting.TiltDeg = tiltDeg;
  setting.TowardDeg = towardDeg;
  return setting;
}

// Arguments: tilt and direction of the low side, in degrees. The levels walk
// the whole range in which the tilted tank fills, 41 of them.
void BM_TiltedVolumeAtLevel(benchmark::State& state) {
  const TCavityProfile profile = Profile();
  const TTiltSetting setting = Tilted(profile, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
  const TLevelRange range = TiltedLevelRange(profile, setting);
  std::vector<double> levels;
  for (int i = 0; i <= 40; ++i)
    levels.push_back(range.EmptyMm + (range.FullMm - range.EmptyMm) * i / 40);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TiltedVolumeAtLevel(profile, setting, levels[next]));
    next = next + 1 == levels.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TiltedVolumeAtLevel)
    ->Args({2, 0})
    ->Args({10, 0})
    ->Args({10, 90})
    ->Args({30, 45})
    ->Args({30, 180})
    ->Unit(benchmark::kMicrosecond);

TVolumeCurve TiltedCurve(const TCavityProfile& profile, double tiltDeg, double towardDeg) {
  TVolumeCurve curve = LevelCurve(profile);
  curve.Mounting = Tilted(profile, tiltDeg, towardDeg);
  return curve;
}

// The default tank's 41 rows (0 … 195 mm and 197) at a tilt, through the
// volume curve as every table reads the tank.
void BM_TiltedTareTable(benchmark::State& state) {
  const TCavityProfile profile = Profile();
  const TVolumeCurve curve =
      TiltedCurve(profile, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
  std::int64_t rows = 0;
  for (auto _ : state) {
    TTareTable table(curve);
    rows = table.RowCount();
    while (!table.Done())
      benchmark::DoNotOptimize(table.Next());
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TiltedTareTable)->Args({10, 0})->Args({30, 45})->Unit(benchmark::kMicrosecond);

TTiltedVolume CountedTiltedVolume(const TCavityProfile& profile, const TTiltSetting& setting, double level, void* calls) {
  ++*static_cast<int*>(calls);
  return TiltedVolumeAndRate(profile, setting, level);
}

// Arguments: slider positions (shape, fullness), tilt and direction. 1,001
// volumes from the empty to the full tank; the counters give the tilted
// volumes a lookup costs, mean and worst.
void BM_TiltedLevelForVolume(benchmark::State& state) {
  const TCavityProfile profile = Profile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const TTiltSetting setting = Tilted(profile, static_cast<double>(state.range(2)), static_cast<double>(state.range(3)));
  const double total = VolumeAtLevel(profile, profile.Height);
  std::vector<double> volumes;
  for (int i = 0; i <= 1000; ++i)
    volumes.push_back(total * i / 1000);
  int worst = 0;
  long sum = 0;
  for (double volume : volumes) {
    int calls = 0;
    benchmark::DoNotOptimize(SearchTiltedLevelForVolume(profile, setting, volume, CountedTiltedVolume, &calls));
    worst = std::max(worst, calls);
    sum += calls;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TiltedLevelForVolume(profile, setting, volumes[next]));
    next = next + 1 == volumes.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["calls_mean"] = static_cast<double>(sum) / static_cast<double>(volumes.size());
  state.counters["calls_worst"] = worst;
}
BENCHMARK(BM_TiltedLevelForVolume)
    ->Args({77, 80, 2, 0})
    ->Args({77, 80, 10, 90})
    ->Args({77, 80, 30, 180})
    ->Args({0, 0, 30, 0})
    ->Args({150, 80, 10, 45})
    ->Args({200, 200, 10, 0})
    ->Unit(benchmark::kMicrosecond);

// The lookups as the command line asks them, through the curve: the level at
// a share of the total (--level-for-percent), and the table by volume
// (--volume-step 5: ten lookups and the full tank).
void BM_TiltedFillLevelAtPercent(benchmark::State& state) {
  const TCavityProfile profile = Profile();
  const TVolumeCurve curve =
      TiltedCurve(profile, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
  double percent = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FillLevelAtPercent(curve, percent));
    percent = percent >= 100 ? 0 : percent + 2.5;
  }
}
BENCHMARK(BM_TiltedFillLevelAtPercent)->Args({10, 0})->Args({30, 45})->Unit(benchmark::kMicrosecond);

void BM_TiltedVolumeStepTable(benchmark::State& state) {
  const TCavityProfile profile = Profile();
  const TVolumeCurve curve =
      TiltedCurve(profile, static_cast<double>(state.range(0)), static_cast<double>(state.range(1)));
  for (auto _ : state) {
    TVolumeStepTable table(curve, 5);
    while (!table.Done())
      benchmark::DoNotOptimize(table.Next());
  }
}
BENCHMARK(BM_TiltedVolumeStepTable)->Args({10, 0})->Args({30, 45})->Unit(benchmark::kMicrosecond);

// ±10 degrees, three directions: 63 tilted volumes.
void BM_StopValveTable(benchmark::State& state) {
  const TCavityProfile profile = Profile();
  const double stop = DefaultStopHeight(profile);
  for (auto _ : state)
    benchmark::DoNotOptimize(StopValveTable(profile, MidWidthRadius(profile), stop, 10));
}
BENCHMARK(BM_StopValveTable)->Unit(benchmark::kMicrosecond);

// Pivot 98.5 mm, arm 95 mm, 5-degree steps (38 rows) and six dial marks.
void BM_FloatGauge(benchmark::State& state) {
  const TCavityProfile profile = Profile();
  const TTiltSetting setting = Tilted(profile, static_cast<double>(state.range(0)), 90);
  for (auto _ : state)
    benchmark::DoNotOptimize(FloatGauge(profile, setting, TFloatArm{98.5, 95}));
}
BENCHMARK(BM_FloatGauge)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
