#pragma once

#include <functional>
#include <string>

namespace torotare::xls {

// What the export reads of a string grid: its size and the text of a cell.
// Row 0 is the header and column 0 the row numbers; neither is exported.
class TGridCells {
public:
  virtual ~TGridCells() = default;
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  virtual std::string Cell(int column, int row) const = 0;
};

// How the export shows its own failures: a message box in the window, a line
// on stderr in the command line.
using TShowErrorMessage = std::function<void(const std::string& message)>;

// The reference of a worksheet cell: one letter for the column (1 is A), then
// the row number. Columns 1 to 26 only.
std::string CellName(int row, int column);

// Writes the grid's litres and levels into the first worksheet, named
// `sheetName`, of a new workbook of the "Excel.Application" automation server
// and saves it as `fileName`: .xlsx format when the server's version is 12 or
// more and the name ends exactly in ".xlsx", the Excel 97-2003 format
// otherwise. Returns true when saved; false after showing a failure of the
// server's calls through `showError`. Failing to create the server, or to shut
// it down afterwards, raises instead.
bool ExportGridToExcel(const TGridCells& grid, const std::string& sheetName, const std::string& fileName,
                       const TShowErrorMessage& showError);

} // namespace torotare::xls
