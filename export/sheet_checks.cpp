#include "export/sheet_checks.h"

#include "save/save_error.h"
#include "export/utf8_text.h"

#include <cmath>

namespace torotare::xls {

void CheckSheetName(const std::string& name) {
  const std::size_t nameLength = Utf16Length(name);
  if (nameLength == 0 || nameLength > MaxSheetNameLength)
    throw save::ESaveError("The sheet name \"" + name + "\" cannot be used: a sheet name has 1 to " +
                     std::to_string(MaxSheetNameLength) + " characters. Choose another name.");
  if (name.find_first_of("[]:*?/\\") != std::string::npos)
    throw save::ESaveError("The sheet name \"" + name +
                     "\" cannot be used: a sheet name cannot contain any of : \\ / ? * [ ]. Choose another name.");
  if (name.front() == '\'' || name.back() == '\'')
    throw save::ESaveError("The sheet name \"" + name +
                     "\" cannot be used: a sheet name cannot begin or end with an apostrophe. Choose another name.");
}

void CheckSheet(const TSheet& sheet, const TSheetLimits& limits) {
  const std::string kind = limits.FormatName;
  if (sheet.RowCount > limits.MaxRows)
    throw save::ESaveError("The table has " + std::to_string(sheet.RowCount) + " rows. " + kind + " holds at most " +
                     std::to_string(limits.MaxRows) + " rows." + limits.Advice);
  if (sheet.ColCount > limits.MaxCols)
    throw save::ESaveError("The table has " + std::to_string(sheet.ColCount) + " columns. " + kind + " holds at most " +
                     std::to_string(limits.MaxCols) + " columns." + limits.Advice);
  assert(sheet.RowCount >= 0 && sheet.ColCount >= 0);
  assert(sheet.Cells.size() == static_cast<std::size_t>(sheet.RowCount) * sheet.ColCount);

  CheckSheetName(sheet.Name);
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col) {
      const TCell& cell = sheet.At(row, col);
      if (cell.Kind == TCell::TKind::Number && !std::isfinite(cell.Number))
        throw save::ESaveError("Cell " + CellReference(row, col) +
                         " holds a number that is infinite or not a number, which a workbook cannot store.");
      if (cell.Kind == TCell::TKind::Text && Utf16Length(cell.StoredText()) > MaxCellTextLength)
        throw save::ESaveError("The text in cell " + CellReference(row, col) + " is longer than the " +
                         std::to_string(MaxCellTextLength) + " characters a cell holds.");
    }
}

} // namespace torotare::xls

namespace torotare::xls {

void CheckSheetCount(std::size_t sheets, const TSheetLimits& limits) {
  if (sheets > limits.MaxSheets)
    throw save::ESaveError("The workbook would have " + std::to_string(sheets) + " sheets. " + limits.FormatName +
                     " holds at most " + std::to_string(limits.MaxSheets) + " sheets.");
}

} // namespace torotare::xls
