#pragma once

#include "cli/line_summary.h"

#include <string>
#include <string_view>
#include <vector>

namespace torotare::cli {

// Writes a product line's workbook to `path`: .xlsx when the name ends in
// ".xlsx", .xls otherwise, as the single export chooses. Its first sheet is
// "Summary" (a header row, then one line per model, numbers as numbers), then
// one sheet per model in file order, named by TSheetNames, holding the cells
// the model's own export holds. Everything the format cannot hold is refused
// before the file is touched (EProductLineError for a model, save::ESaveError for
// the workbook); the file is written whole or not at all.
void WriteLineWorkbook(const std::string& path, std::string_view fileName, const std::vector<TModelSummary>& rows,
                       double fillLimitPercent, const std::string& decimalSeparator);

} // namespace torotare::cli
