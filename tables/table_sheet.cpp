#include "tables/table_sheet.h"

#include "export/grid_sheet.h"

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
  std::vector<xls::TCellView> cells(columns);
  for (const TColumn& column : Table.Columns)
    headers.push_back(HeaderText(column, Units));
  for (std::size_t column = 0; column < columns; ++column)
    cells[column] = {xls::TCell::TKind::Text, 0, headers[column]};
  take(0, cells);

  std::vector<double> values(columns);
  int row = 1;
  for (const auto rows = Table.Rows(); !rows->Done(); ++row) {
    rows->Next(values);
    for (std::size_t column = 0; column < columns; ++column) {
      const TQuantity quantity = Table.Columns[column].Quantity;
      const double shown = Shown(quantity, values[column], Units);
      cells[column] = {xls::TCell::TKind::Number, quantity == TQuantity::RowNumber ? shown : xls::ExportedNumber(shown),
                       {}};
    }
    take(row, cells);
  }
}

} // namespace torotare::tables
