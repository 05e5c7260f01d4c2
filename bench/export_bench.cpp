// One export as the button runs it: the grid's texts into the server, the
// server's cells into a workbook file, the file checked and renamed into
// place. Beside it, the floor: libxlsxwriter writing the same numbers
// directly, with nothing else around it.

#include "export/Unit_xls.h"
#include "export/spreadsheet_server.h"
#include "export/tare_grid.h"
#include "model/tank_inputs.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace torotare;

// Heights giving the default 41 rows and 65,000 rows.
xls::TTareGridCells TareGrid(std::int64_t heightMm) {
  TTankInputs inputs = DefaultTankInputs(",");
  inputs.OverallHeight = std::to_string(heightMm);
  return xls::TTareGridCells::ForTable(ProfileFromInputs(inputs, ","), 5, ",");
}

std::string BenchPath(const char* extension) {
  return (std::filesystem::temp_directory_path() / ("torotare-bench-" + std::to_string(::getpid()) + extension))
      .string();
}

void BM_ExportGridToExcel(benchmark::State& state, const char* extension) {
  const xls::TTareGridCells grid = TareGrid(state.range(0));
  xls::RegisterSpreadsheetServer(",");
  const std::string path = BenchPath(extension);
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

// The floor: the same litres and levels written by libxlsxwriter alone, in
// its constant-memory mode, without the texts, the server or the checks.
void BM_XlsxDirectFloor(benchmark::State& state) {
  const xls::TTareGridCells grid = TareGrid(state.range(0));
  const std::string path = BenchPath("-floor.xlsx");
  for (auto _ : state) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Tare table");
    for (int row = 1; row < grid.RowCount(); ++row) {
      const TTareRow& values = *grid.Row(row);
      worksheet_write_number(sheet, row - 1, 0, values.Litres, nullptr);
      worksheet_write_number(sheet, row - 1, 1, values.LevelMm, nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
  }
  std::filesystem::remove(path);
  state.counters["rows"] = grid.RowCount() - 1;
}
BENCHMARK(BM_XlsxDirectFloor)->Arg(202)->Arg(325'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
