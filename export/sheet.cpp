#include "export/sheet.h"

#include <algorithm>

namespace torotare::xls {

TCellRange WrittenRange(const TSheet& sheet) {
  TCellRange range{sheet.RowCount, -1, sheet.ColCount, -1};
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col)
      if (sheet.At(row, col).Written()) {
        range.FirstRow = std::min(range.FirstRow, row);
        range.LastRow = std::max(range.LastRow, row);
        range.FirstCol = std::min(range.FirstCol, col);
        range.LastCol = std::max(range.LastCol, col);
      }
  return range.LastRow < 0 ? TCellRange{} : range;
}

std::string CellReference(int row, int col) {
  std::string letters;
  for (int n = col + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row + 1);
}

} // namespace torotare::xls
