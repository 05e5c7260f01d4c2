// The calibration's own cost, end to end through what the user gets: the tare
// table written with its uncertainty column beside the plain table written
// alike, and a water-draw file read and fitted.

#include "line/water_draw_file.h"
#include "model/calibration.h"
#include "model/draw_budget.h"
#include "model/number_text.h"
#include "model/tank.h"
#include "model/volume.h"
#include "tables/model_tables.h"
#include "tables/table_writer.h"
#include "tables/uncertainty_column.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace torotare;

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, TFileCloser> Discard() { return std::unique_ptr<std::FILE, TFileCloser>(std::fopen("/dev/null", "w")); }

// The default tank's 41 rows as torotare-table prints them, tab-separated.
void BM_WriteTareTable(benchmark::State& state) {
  const auto out = Discard();
  const TVolumeCurve curve = LevelCurve(ProfileOf(DefaultTank()));
  for (auto _ : state)
    tables::WriteTable(out.get(), tables::TareTable(curve, {TLengthUnit::Millimetre, 5}), TNumberFormat(","),
                       tables::TOutputFormat::Table);
  state.SetItemsProcessed(state.iterations() * 41);
}
BENCHMARK(BM_WriteTareTable)->Unit(benchmark::kMicrosecond);

// The same with the four tolerances' uncertainty column: goal 10 × the plain table.
void BM_WriteTareTableWithUncertainty(benchmark::State& state) {
  const auto out = Discard();
  const TTank tank = DefaultTank();
  TCalibration calibration;
  calibration.Tolerances = {1, 0.5, 1, 0.2};
  const TVolumeCurve curve = CalibratedCurve(ProfileOf(tank), calibration);
  for (auto _ : state)
    tables::WriteTable(out.get(),
                       tables::WithUncertainty(tables::TareTable(curve, {TLengthUnit::Millimetre, 5}),
                                               std::make_shared<const TTableUncertainty>(tank, calibration)),
                       TNumberFormat(","), tables::TOutputFormat::Table);
  state.SetItemsProcessed(state.iterations() * 41);
}
BENCHMARK(BM_WriteTareTableWithUncertainty)->Unit(benchmark::kMicrosecond);

// A water-draw file of N points (K = 1.012, δ = 1.5 mm, ±0.01 % on alternate
// points) read from its text and fitted: goal 50 ms for 1,000.
void BM_WaterDrawFile(benchmark::State& state) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  const auto count = state.range(0);
  std::string text = "level;litres\n";
  for (std::int64_t i = 1; i <= count; ++i) {
    const double level = 190.0 * static_cast<double>(i) / static_cast<double>(count);
    const double litres = 1.012 * VolumeAtLevel(profile, level + 1.5) * 1e-6 * (i % 2 ? 1.0001 : 0.9999);
    char line[64];
    std::snprintf(line, sizeof line, "%.6f;%.6f\n", level, litres);
    text += line;
  }
  for (auto _ : state) {
    std::istringstream in(text);
    benchmark::DoNotOptimize(line::FitWaterDrawFile(profile, line::ReadWaterDrawFile(in, "draw.csv", ".")));
  }
  state.counters["points"] = static_cast<double>(count);
}
BENCHMARK(BM_WaterDrawFile)->Arg(1000)->Unit(benchmark::kMillisecond);

// A water draw of N deliveries from a standard measure (an increments file,
// K = 1.012, δ = 1.5 mm, ±0.01 % on alternate points) read from its text,
// fitted, its budget made (level, measure, thermometer, the fit's scatter)
// and each point's budget written as text: goal 50 ms for 1,000.
void BM_WaterDrawBudget(benchmark::State& state) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  const auto count = state.range(0);
  std::string text = "level;increment\n";
  double previous = 0;
  for (std::int64_t i = 1; i <= count; ++i) {
    const double level = 190.0 * static_cast<double>(i) / static_cast<double>(count);
    const double litres = 1.012 * VolumeAtLevel(profile, level + 1.5) * 1e-6 * (i % 2 ? 1.0001 : 0.9999);
    char line[64];
    std::snprintf(line, sizeof line, "%.6f;%.6f\n", level, litres - previous);
    previous = litres;
    text += line;
  }
  const TDrawUncertainties uncertainties{.LevelResolutionMm = 1, .MeasureLitres = 0.002, .ThermometerC = 0.1};
  for (auto _ : state) {
    std::istringstream in(text);
    const line::TWaterDrawFile file = line::ReadWaterDrawFile(in, "draw.csv", ".");
    const TWaterDrawConditions conditions;
    const TWaterDrawFit fit = line::FitWaterDrawFile(profile, file, conditions);
    const TWaterDrawUncertainty budget(profile, file.Measurement, conditions, uncertainties, fit);
    std::string written;
    for (const TWaterDrawResidual& point : fit.Points) {
      const TUncertaintyBudget row = budget.AtReading(point.LevelMm);
      for (const TBudgetRow& line : row.Rows)
        written += std::string(BudgetSourceName(line.Source)) + ";" + FloatToStr(line.Value, ".") + ";" +
                   FloatToStr(line.StandardUncertainty, ".") + ";" + FloatToStr(line.Sensitivity, ".") + ";" +
                   FloatToStr(line.ContributionLitres, ".") + "\n";
      written += FloatToStr(row.ExpandedLitres, ".") + "\n";
    }
    benchmark::DoNotOptimize(written);
  }
  state.counters["points"] = static_cast<double>(count);
}
BENCHMARK(BM_WaterDrawBudget)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
