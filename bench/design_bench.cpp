// Designing from the space: one input solved for a wanted volume, the best
// corners of a wheel well, the shell's figures.

#include "model/design/best_corners.h"
#include "model/design/shell.h"
#include "model/design/solve_input.h"
#include "model/tank.h"

#include <benchmark/benchmark.h>

namespace {

using namespace torotare;
using namespace torotare::design;

// The catalogue's 630 × 200 mm tank, 260 mm high with a 3 mm wall, asked for
// 60 litres (65 of the shape, whose range holds 60.3 to 69.2).
void BM_SolveForVolume(benchmark::State& state) {
  const auto input = static_cast<TDesignInput>(state.range(0));
  const TTankDimensions tank = MakeTank(630, 200, 260, 3, 77, 80).Dimensions;
  const TVolumeTarget target{TVolumeKind::Total, input == TDesignInput::Shape ? 65e6 : 60e6};
  for (auto _ : state)
    benchmark::DoNotOptimize(SolveForVolume(tank, input, target));
}
BENCHMARK(BM_SolveForVolume)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// A wheel well: Ø640 × 260 mm, a 180 mm hub, a 3 mm wall, corners of 40 mm
// at least; the most total, or the least steel for 50 usable litres.
void BM_BestCorners(benchmark::State& state) {
  TBestCornersRequest request;
  request.Space = MakeTank(640, 180, 260, 3, 77, 80).Dimensions;
  request.MinCornerMm = 40;
  if (state.range(0))
    request.UsableFloorMm3 = 50e6;
  for (auto _ : state)
    benchmark::DoNotOptimize(BestCornersFor(request));
}
BENCHMARK(BM_BestCorners)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The shell's area and steel alone, and with the ± of four tolerances and
// the gross mass full of propane.
void BM_ShellGeometry(benchmark::State& state) {
  const TTankDimensions tank = MakeTank(640, 180, 260, 3, 164, 137).Dimensions;
  for (auto _ : state)
    benchmark::DoNotOptimize(ShellGeometryOf(tank));
}
BENCHMARK(BM_ShellGeometry);

void BM_ShellFigures(benchmark::State& state) {
  const TTankDimensions tank = MakeTank(640, 180, 260, 3, 164, 137).Dimensions;
  TShellRequest request;
  request.Tolerances = {0.5, 0.5, 0.5, 0.1};
  request.ProductDensityKgPerL = 0.51;
  for (auto _ : state)
    benchmark::DoNotOptimize(ShellFiguresOf(tank, request));
}
BENCHMARK(BM_ShellFigures)->Unit(benchmark::kMicrosecond);

} // namespace
