#include "export/grid_sheet.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>

namespace torotare::xls {

using xls::TCell;

TCell CellFromText(const std::string& text, const std::string& decimalSeparator) {
  TCell cell;
  if (text.empty())
    return cell;
  try {
    const double number = static_cast<double>(StrToFloat(text, decimalSeparator));
    if (std::isfinite(number)) {
      cell.Kind = TCell::TKind::Number;
      cell.Number = number;
      return cell;
    }
  } catch (const EConvertError&) {
  }
  cell.Kind = TCell::TKind::Text;
  cell.Text = text;
  return cell;
}

xls::TSheet SheetFromGrid(const TTareGridCells& grid, std::string name) {
  // The export hands the server grid row r, column c (the header row and the
  // row-number column left out) for cell (r − 1, c − 1); the server keeps A1
  // to the last row and column that hold something.
  const int rows = grid.RowCount() - 1, cols = grid.ColCount() - 1;
  const auto text = [&](int row, int col) { return grid.Cell(col + 1, row + 1); };
  const auto holdsSomething = [](const std::string& cell) { return !cell.empty() && cell.front() != '\0'; };
  int usedRows = 0, usedCols = 0;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col)
      if (holdsSomething(text(row, col))) {
        usedRows = row + 1;
        usedCols = std::max(usedCols, col + 1);
      }
  xls::TSheet sheet;
  sheet.Name = std::move(name);
  sheet.RowCount = usedRows;
  sheet.ColCount = usedCols;
  sheet.Cells.reserve(static_cast<std::size_t>(usedRows) * static_cast<std::size_t>(usedCols));
  for (int row = 0; row < usedRows; ++row)
    for (int col = 0; col < usedCols; ++col)
      sheet.Cells.push_back(CellFromText(text(row, col), grid.DecimalSeparator()));
  return sheet;
}

} // namespace torotare::xls
