#include "export/tare_grid.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace torotare::xls {

TTareGridCells::TTareGridCells(TNumberFormat numbers) : Format(std::move(numbers)) {}

TTareGridCells TTareGridCells::ForTable(const TCavityProfile& profile, int levelStepMm, TNumberFormat numbers) {
  return ForRows(TTareTable(profile, levelStepMm), std::move(numbers));
}

std::string TTareGridCells::Cell(int column, int row) const {
  if (column < 0 || column >= ColCount() || row < 0 || row >= RowCount())
    return {};
  if (row == 0)
    return Header[static_cast<std::size_t>(column)];
  const std::optional<TTareRow>& values = Row(row);
  if (!values) return {};
  // Made to its length, so that a short text stays inside the string: the
  // export holds two of these a row.
  char text[TareCellMaxChars + 8];
  if (Format.Room(TareCellMaxChars) > sizeof text) return TareCellText(*values, column, Format);
  return std::string(text, FormatTareCell(*values, column, Format, text));
}

void TTareGridCells::SetRowCount(int rowCount) { Rows.resize(static_cast<std::size_t>(std::max(rowCount, 1) - 1)); }

void TTareGridCells::BlankRow(int row) {
  assert(row >= 0 && row < RowCount());
  if (row == 0) {
    for (std::string& text : Header)
      text.clear();
    return;
  }
  Rows[static_cast<std::size_t>(row) - 1].reset();
}

void TTareGridCells::SetHeaderCell(int column, std::string text) {
  assert(column >= 0 && column < ColCount());
  Header[static_cast<std::size_t>(column)] = std::move(text);
}

void TTareGridCells::SetRow(int row, const TTareRow& values) {
  assert(row >= 1 && row < RowCount());
  Rows[static_cast<std::size_t>(row) - 1] = values;
}

} // namespace torotare::xls
