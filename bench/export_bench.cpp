// One export as the button runs it: the grid's texts into the server, the
// server's cells into a workbook file, the file renamed into place.

#include "cli/tare_grid.h"
#include "export/Unit_xls.h"
#include "export/spreadsheet_server.h"
#include "model/tank_inputs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace torotare;

// Heights giving the default 41 rows and 65,000 rows.
void BM_ExportGridToExcel(benchmark::State& state, const char* extension) {
  TTankInputs inputs = DefaultTankInputs(",");
  inputs.OverallHeight = std::to_string(state.range(0));
  const cli::TTareGrid grid(ProfileFromInputs(inputs, ","), 5, ",");
  ole::RegisterSpreadsheetServer(",");
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("torotare-bench-" + std::to_string(::getpid()) + extension))
                               .string();
  for (auto _ : state) {
    const bool saved = xls::ExportGridToExcel(grid, "Tare table", path, [&](const std::string& message) {
      state.SkipWithError(message.c_str());
    });
    benchmark::DoNotOptimize(saved);
  }
  std::filesystem::remove(path);
  state.counters["rows"] = grid.RowCount() - 1;
}
BENCHMARK_CAPTURE(BM_ExportGridToExcel, xlsx, ".xlsx")->Arg(202)->Arg(325'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportGridToExcel, xls, ".xls")->Arg(202)->Arg(325'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
