#pragma once

#include "line/line_summary.h"

#include <string>
#include <string_view>
#include <vector>

namespace torotare::line {

// How a product line's workbook lays out the models' tare tables after its
// "Summary" sheet.
enum class TLineWorkbookLayout {
  // One sheet per model, in file order, named by TSheetNames, holding the
  // cells the model's own export holds. Spreadsheet programs open such a
  // workbook slowly or not at all beyond a few thousand models.
  SheetPerModel,
  // Every model's table in one long sheet, "Tare tables": a header row, then
  // one row per level with the model's name, the row number, the litres and
  // the level in mm. When the format's rows run out, the sheet goes on in
  // "Tare tables (2)", "Tare tables (3)" …, a model never split between two.
  LongSheet,
};

inline constexpr std::string_view LongSheetName = "Tare tables";

// Writes a product line's workbook to `path`: .xlsx when the name ends in
// ".xlsx", .xls otherwise, as the single export chooses. Its first sheet is
// "Summary" (a header row, then one line per model, numbers as numbers), then
// the tables in `layout`. Everything the format cannot hold is refused before
// the file is touched (EProductLineError for a model, save::ESaveError for
// the workbook); the file is written whole or not at all. Each model's table
// is computed again while its rows are written, so that the workbook holds no
// table, whatever the number of models. `progress`, when given, hears of
// every model's table as the save reads it (each is read more than once: see
// workbook::SheetReadsOf).
void WriteLineWorkbook(const std::string& path, std::string_view fileName, const std::vector<TModelSummary>& rows,
                       double fillLimitPercent, const TNumberFormat& numbers,
                       TLineWorkbookLayout layout = TLineWorkbookLayout::SheetPerModel,
                       const TLineProgress& progress = {});

} // namespace torotare::line
