#pragma once

// What a sheet must pass before any file is touched. The only place where a
// sheet name or a cell's content is judged.

#include "workbook/sheet.h"

#include <cstddef>
#include <string>
#include <vector>

namespace torotare::workbook {

// What the checks learn of a sheet on their way through it, which a writer
// needs before it writes the sheet's first row.
struct TSheetFacts {
  TCellRange Written; // the smallest block that holds every written cell
};

// Refuses a sheet name Excel rejects, with a message saying why. Throws save::ESaveError.
void CheckSheetName(const std::string& name);

// Refuses what the format cannot hold: a table larger than its grid, a sheet
// name Excel rejects, a cell text over Excel's limit, a number that is
// infinite or not a number. Throws save::ESaveError.
TSheetFacts CheckSheet(const TSheetSource& sheet, const TSheetLimits& limits);

// Refuses more sheets than the format's workbook holds. Throws save::ESaveError.
void CheckSheetCount(std::size_t sheets, const TSheetLimits& limits);

// The sheet count, then every sheet in order; the facts of each sheet.
std::vector<TSheetFacts> CheckWorkbook(const TWorkbookSource& book, const TSheetLimits& limits);

} // namespace torotare::workbook
