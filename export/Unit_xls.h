#pragma once

#include "export/tare_grid.h"

#include <functional>
#include <string>

namespace torotare::xls {

// How the export shows its own failures: a message box in the window, a line
// on stderr in the command line.
using TShowErrorMessage = std::function<void(const std::string& message)>;

// The reference of a worksheet cell: one letter for the column (1 is A), then
// the row number. Columns 1 to 26 only.
std::string CellName(int row, int column);

// Writes the grid's litres and levels (the header row and the row-number
// column stay out) into the first worksheet, named
// `sheetName`, of a new workbook of the "Excel.Application" automation server
// and saves it as `fileName`: .xlsx format when the server's version is 12 or
// more and the name ends exactly in ".xlsx", the Excel 97-2003 format
// otherwise. Returns true when saved; false after showing a failure of the
// server's calls through `showError`. Failing to create the server, or to shut
// it down afterwards, raises instead.
bool ExportGridToExcel(const TTareGridCells& grid, const std::string& sheetName, const std::string& fileName,
                       const TShowErrorMessage& showError);

} // namespace torotare::xls
