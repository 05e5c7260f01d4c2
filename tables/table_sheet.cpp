#include "tables/table_sheet.h"

#include "model/number_text.h"
#include "workbook/workbook_save.h"

#include <cassert>
#include <limits>
#include <vector>

namespace torotare::tables {

TTableSheet::TTableSheet(std::string name, TTable table, const TUnits& units)
    : SheetName(std::move(name)), Table(std::move(table)), Units(units) {
  assert(Table.RowCount < std::numeric_limits<int>::max());
}

int TTableSheet::RowCount() const { return static_cast<int>(Table.RowCount) + 1; }

void TTableSheet::ReadRows(const TRowReader& take) const {
  const std::size_t columns = Table.Columns.size();
  std::vector<std::string> headers;
  std::vector<workbook::TCellView> cells(columns);
  for (const TColumn& column : Table.Columns)
    headers.push_back(HeaderText(column, Units));
  for (std::size_t column = 0; column < columns; ++column)
    cells[column] = {workbook::TCell::TKind::Text, 0, headers[column]};
  take(0, cells);

  std::vector<double> values(columns);
  int row = 1;
  for (const auto rows = Table.Rows(); !rows->Done(); ++row) {
    rows->Next(values);
    for (std::size_t column = 0; column < columns; ++column) {
      const TQuantity quantity = Table.Columns[column].Quantity;
      const double shown = Shown(quantity, values[column], Units);
      cells[column] = {workbook::TCell::TKind::Number, quantity == TQuantity::RowNumber ? shown : GeneralFormatNumber(shown),
                       {}};
    }
    take(row, cells);
  }
}

void SaveTableWorkbook(const std::string& path, const std::string& sheetName, const TTable& table, const TUnits& units) {
  class TOneSheet final : public workbook::TWorkbookSource {
  public:
    TOneSheet(const std::string& name, const TTable& table, const TUnits& units)
        : Name(name), Table(table), Units(units) {}
    std::size_t SheetCount() const override { return 1; }
    std::unique_ptr<const workbook::TSheetSource> Sheet(std::size_t) const override {
      return std::make_unique<TTableSheet>(Name, Table, Units);
    }

  private:
    const std::string& Name;
    const TTable& Table;
    const TUnits& Units;
  };
  workbook::SaveWorkbook(TOneSheet(sheetName, table, units), path,
                    path.ends_with(".xlsx") ? workbook::TFileFormat::Xlsx : workbook::TFileFormat::Xls);
}

} // namespace torotare::tables
