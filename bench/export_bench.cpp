// One export as the button runs it: the grid's texts into the server, the
// server's cells into a workbook file, the file checked and renamed into
// place. Beside it, the direct writer: libxlsxwriter writing the same numbers
// straight, with nothing else around it; and the product line's writer,
// which writes the same table from its numbers.

#include "line/line_summary.h"
#include "line/line_workbook.h"
#include "line/product_line.h"
#include "export/Unit_xls.h"
#include "export/spreadsheet_server.h"
#include "export/tare_grid.h"
#include "model/tank.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace torotare;

// Overall heights giving the default 41 rows, 65,000 rows and 1,000,000 rows.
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
BENCHMARK_CAPTURE(BM_ExportGridToExcel, xlsx, ".xlsx")
    ->Arg(202)->Arg(325'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportGridToExcel, xls, ".xls")->Arg(202)->Arg(325'000)->Unit(benchmark::kMillisecond);

// The direct writer: the same litres and levels written by libxlsxwriter
// alone, in its constant-memory mode, without the texts, the server, the
// checks, the save's private folder and fsync or the read-back.
void BM_DirectWriter(benchmark::State& state) {
  const xls::TTareGridCells grid = TareGrid(state.range(0));
  const std::string path = BenchPath("-direct.xlsx");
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
BENCHMARK(BM_DirectWriter)->Arg(202)->Arg(325'000)->Unit(benchmark::kMillisecond);

// The same table as a product line of one model writes it: Summary, then the
// model's sheet, its rows computed as they are written.
void BM_LineWorkbook(benchmark::State& state, const char* extension) {
  std::istringstream models("model,outer,inner,height,wall\nT,600,160," + std::to_string(state.range(0)) + ",2.5\n");
  line::TProductLineReader reader(models, "models.csv", ".");
  const std::vector<line::TModelSummary> line = line::SummarizeProductLine(reader, 80);
  const std::string path = BenchPath(extension);
  for (auto _ : state) line::WriteLineWorkbook(path, "models.csv", line, 80, ".");
  std::filesystem::remove(path);
  state.counters["rows"] = static_cast<double>(line.front().RowCount);
}
BENCHMARK_CAPTURE(BM_LineWorkbook, xlsx, ".xlsx")->Arg(325'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
