#pragma once

// What a sheet must pass before any file is touched. The only place where a
// sheet name or a cell's content is judged.

#include "export/sheet.h"

#include <cstddef>
#include <string>

namespace torotare::xls {

// Refuses a sheet name Excel rejects, with a message saying why. Throws save::ESaveError.
void CheckSheetName(const std::string& name);

// Refuses what the format cannot hold: a table larger than its grid, a sheet
// name Excel rejects, a cell text over Excel's limit, a number that is
// infinite or not a number. Throws save::ESaveError.
void CheckSheet(const TSheet& sheet, const TSheetLimits& limits);

// Refuses more sheets than the format's workbook holds. Throws save::ESaveError.
void CheckSheetCount(std::size_t sheets, const TSheetLimits& limits);

} // namespace torotare::xls
