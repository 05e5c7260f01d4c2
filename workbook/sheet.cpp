#include "workbook/sheet.h"

#include <algorithm>
#include <vector>

namespace torotare::workbook {

void TSheetCells::ReadRows(const TRowReader& take) const {
  std::vector<TCellView> row(static_cast<std::size_t>(Cells.ColCount));
  for (int r = 0; r < Cells.RowCount; ++r) {
    for (int c = 0; c < Cells.ColCount; ++c)
      row[static_cast<std::size_t>(c)] = TCellView::Of(Cells.At(r, c));
    take(r, row);
  }
}

void TakeInWrittenCells(TCellRange& range, int row, std::span<const TCellView> cells) {
  for (std::size_t col = 0; col < cells.size(); ++col) {
    if (!cells[col].Written()) continue;
    const int c = static_cast<int>(col);
    if (range.Empty()) {
      range = {row, row, c, c};
      continue;
    }
    range.FirstRow = std::min(range.FirstRow, row);
    range.LastRow = std::max(range.LastRow, row);
    range.FirstCol = std::min(range.FirstCol, c);
    range.LastCol = std::max(range.LastCol, c);
  }
}

std::string CellReference(int row, int col) {
  std::string letters;
  for (int n = col + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row + 1);
}

} // namespace torotare::workbook
