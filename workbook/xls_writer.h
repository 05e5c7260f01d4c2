#pragma once

#include "save/save_file.h"

#include "workbook/sheet.h"
#include "workbook/sheet_checks.h"

#include <span>
#include <string>

namespace torotare::workbook {

// Writes `book` as an Excel 97-2003 workbook (.xls): its BIFF8 records in the
// "Workbook" stream of a compound file at `file`, sent to the file a sheet at
// a time, then read back to make sure the stream arrived whole. `facts` are
// the checks' findings, one per sheet. Messages name `shownPath`, the file
// the user asked for. Throws save::ESaveError.
void WriteXls(const TWorkbookSource& book, std::span<const TSheetFacts> facts, const save::TSaveSpace& space,
              const std::string& shownPath);

} // namespace torotare::workbook
