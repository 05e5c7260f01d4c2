#pragma once

// The tare table as a string grid holds it, and as the export reads it: row 0
// the header, then one row per level; column 0 the row number, 1 the litres,
// 2 the level in mm. The rows keep their numbers and become text, in the
// number format given at construction, only when a cell is read.
//
// The one grid adapter: the window's grid shows it, the command line and the
// tests fill it from a table, and the export reads it.

#include "model/number_format.h"
#include "model/profile.h"
#include "model/tare_table.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torotare::xls {

class TTareGridCells {
public:
  // A grid of the header row alone, blank, as a string grid starts.
  explicit TTareGridCells(TNumberFormat numbers);

  // The whole table of `profile`, header included. Raises what the table raises.
  static TTareGridCells ForTable(const TCavityProfile& profile, int levelStepMm, TNumberFormat numbers);

  // The header and every row of any table that yields tare rows (by level, by
  // volume) through Done() and Next(). Raises what the table raises.
  template <class TTable>
  static TTareGridCells ForRows(TTable table, TNumberFormat numbers) {
    TTareGridCells grid(std::move(numbers));
    for (std::size_t column = 0; column < TareColumnCount; ++column)
      grid.Header[column] = TareHeader[column];
    if constexpr (requires { table.RowCount(); })
      grid.Rows.reserve(static_cast<std::size_t>(table.RowCount()));
    while (!table.Done())
      grid.Rows.emplace_back(table.Next());
    return grid;
  }

  int ColCount() const { return TareColumnCount; }
  // The header row counts, as in a string grid.
  int RowCount() const { return static_cast<int>(Rows.size()) + 1; }
  // Empty outside the grid and for blank cells.
  std::string Cell(int column, int row) const;
  const TNumberFormat& Numbers() const { return Format; }
  // The texts follow the new format from then on.
  void SetNumbers(TNumberFormat numbers) { Format = std::move(numbers); }

  // The header row always stays; rows added at the end are blank.
  void SetRowCount(int rowCount);
  void BlankRow(int row);
  void SetHeaderCell(int column, std::string text);
  // Fills data row `row` (1 or more) with the row number, litres and level.
  void SetRow(int row, const TTareRow& values);
  // The numbers of data row `row`, or nothing while it is blank.
  const std::optional<TTareRow>& Row(int row) const { return Rows[static_cast<std::size_t>(row) - 1]; }

private:
  TNumberFormat Format;
  std::array<std::string, TareColumnCount> Header;
  std::vector<std::optional<TTareRow>> Rows; // grid rows 1 … RowCount − 1
};

} // namespace torotare::xls
