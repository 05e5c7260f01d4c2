#include "export/grid_sheet.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <cmath>

namespace torotare::xls {

using workbook::TCell;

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

workbook::TSheet SheetFromGrid(const TTareGridCells& grid, std::string name) {
  workbook::TSheet sheet;
  sheet.Name = std::move(name);
  sheet.RowCount = grid.RowCount();
  sheet.ColCount = grid.ColCount();
  sheet.Cells.reserve(static_cast<std::size_t>(sheet.RowCount) * static_cast<std::size_t>(sheet.ColCount));
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col)
      sheet.Cells.push_back(CellFromText(grid.Cell(col, row), grid.DecimalSeparator()));
  return sheet;
}

} // namespace torotare::xls
