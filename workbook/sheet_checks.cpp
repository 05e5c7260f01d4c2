#include "workbook/sheet_checks.h"

#include "workbook/utf8_text.h"
#include "save/save_error.h"

#include <cmath>

namespace torotare::workbook {

void CheckSheetName(const std::string& name) {
  const std::size_t nameLength = Utf16Length(name);
  if (nameLength == 0 || nameLength > MaxSheetNameLength)
    throw save::ESaveError("The sheet name \"" + name + "\" cannot be used: a sheet name has 1 to " +
                           std::to_string(MaxSheetNameLength) + " characters. Choose another name.");
  if (name.find_first_of("[]:*?/\\") != std::string::npos)
    throw save::ESaveError("The sheet name \"" + name +
                           "\" cannot be used: a sheet name cannot contain any of : \\ / ? * [ ]. Choose another name.");
  // Excel offers no way to type them, and the .xlsx format none to store them in a name.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      throw save::ESaveError("The sheet name \"" + name +
                             "\" cannot be used: a sheet name cannot contain control characters. Choose another name.");
  if (name.front() == '\'' || name.back() == '\'')
    throw save::ESaveError("The sheet name \"" + name +
                           "\" cannot be used: a sheet name cannot begin or end with an apostrophe. Choose another name.");
}

TSheetFacts CheckSheet(const TSheetSource& sheet, const TSheetLimits& limits) {
  const std::string kind = limits.FormatName;
  if (sheet.RowCount() > limits.MaxRows)
    throw save::ESaveError("The table has " + std::to_string(sheet.RowCount()) + " rows. " + kind +
                           " holds at most " + std::to_string(limits.MaxRows) + " rows." + limits.Advice);
  if (sheet.ColCount() > limits.MaxCols)
    throw save::ESaveError("The table has " + std::to_string(sheet.ColCount()) + " columns. " + kind +
                           " holds at most " + std::to_string(limits.MaxCols) + " columns." + limits.Advice);
  CheckSheetName(sheet.Name());

  TSheetFacts facts;
  sheet.ReadRows([&](int row, std::span<const TCellView> cells) {
    for (std::size_t col = 0; col < cells.size(); ++col) {
      const TCellView& cell = cells[col];
      if (cell.Kind == TCell::TKind::Number && !std::isfinite(cell.Number))
        throw save::ESaveError("Cell " + CellReference(row, static_cast<int>(col)) +
                               " holds a number that is infinite or not a number, which a workbook cannot store.");
      if (cell.Kind == TCell::TKind::Text && Utf16Length(cell.Text) > MaxCellTextLength)
        throw save::ESaveError("The text in cell " + CellReference(row, static_cast<int>(col)) +
                               " is longer than the " + std::to_string(MaxCellTextLength) +
                               " characters a cell holds.");
    }
    TakeInWrittenCells(facts.Written, row, cells);
  });
  return facts;
}

void CheckSheetCount(std::size_t sheets, const TSheetLimits& limits) {
  if (sheets > limits.MaxSheets)
    throw save::ESaveError("The workbook would have " + std::to_string(sheets) + " sheets. " + limits.FormatName +
                           " holds at most " + std::to_string(limits.MaxSheets) + " sheets.");
}

std::vector<TSheetFacts> CheckWorkbook(const TWorkbookSource& book, const TSheetLimits& limits) {
  CheckSheetCount(book.SheetCount(), limits);
  std::vector<TSheetFacts> facts;
  facts.reserve(book.SheetCount());
  for (std::size_t index = 0; index < book.SheetCount(); ++index)
    facts.push_back(CheckSheet(*book.Sheet(index), limits));
  return facts;
}

} // namespace torotare::workbook
