#pragma once

// A column-model table as a workbook's sheet, for the export's writers
// (workbook/workbook_save.h): a header row naming each column and its unit,
// then the rows as numbers, computed again each time the sheet is read.

#include "tables/columns.h"
#include "workbook/sheet.h"

#include <string>

namespace torotare::tables {

class TTableSheet final : public workbook::TSheetSource {
public:
  // The sheet holds the table's RowCount + 1 rows, which must fit an int.
  TTableSheet(std::string name, TTable table, const TUnits& units);
  const std::string& Name() const override { return SheetName; }
  int RowCount() const override;
  int ColCount() const override { return static_cast<int>(Table.Columns.size()); }
  // The numbers as the export stores a grid's texts read back
  // (GeneralFormatNumber), so that a cell equals the value printed.
  void ReadRows(const TRowReader& take) const override;

private:
  std::string SheetName;
  TTable Table;
  TUnits Units;
};

// Saves `table` as a workbook of that one sheet: .xlsx when `path` ends in
// ".xlsx", .xls otherwise, as the window's export chooses. Raises
// save::ESaveError; the file is written whole or not at all.
void SaveTableWorkbook(const std::string& path, const std::string& sheetName, const TTable& table, const TUnits& units);

} // namespace torotare::tables
