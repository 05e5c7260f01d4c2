// The calibration certificate and curve as the command line writes them:
// painting, the PDF or PNG encoding and the save beside the target (its fsync
// included), on the offscreen platform.

#include "model/tank.h"
#include "report/certificate.h"
#include "report/report_files.h"
#include "run/assembly.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace torotare;

run::TRun RunOfHeight(std::int64_t heightMm) {
  run::TRun run;
  run.Tank = MakeTank(600, 160, heightMm, 2.5L, 77, 80);
  run.Serial = "ТК-650/42";
  run.Numbers.DecimalSeparator = ",";
  run.Asked.Certificate = true;
  return run;
}

const report::TReportLocale Locale{"15.12.2026"};

// Heights giving the default 41 rows (2 pages) and 20,001 rows (113 pages).
void BM_CertificatePdf(benchmark::State& state) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("c.pdf").toStdString();
  const run::TRun input = RunOfHeight(state.range(0));
  int pages = 0;
  // The run's pieces built each time, as a run of the command line builds them.
  for (auto _ : state)
    pages = report::WriteCertificatePdf(path, run::TAssembly(input), Locale);
  state.counters["pages"] = pages;
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CertificatePdf)->Arg(202)->Arg(100'005)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurvePicture(benchmark::State& state, const char* name) {
  QTemporaryDir folder;
  const std::string path = folder.filePath(name).toStdString();
  const run::TRun input = RunOfHeight(202);
  for (auto _ : state)
    report::WriteCurvePicture(path, run::TAssembly(input));
}
BENCHMARK_CAPTURE(BM_CurvePicture, png, "curve.png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CurvePicture, svg, "curve.svg")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
