#pragma once

#include "workbook/sheet.h"

#include <string>

namespace torotare::workbook::testing {

// An empty sheet of the given size, every cell empty.
inline TSheet MakeSheet(int rows, int cols, std::string name = "Tare table") {
  TSheet sheet;
  sheet.Name = std::move(name);
  sheet.RowCount = rows;
  sheet.ColCount = cols;
  sheet.Cells.resize(static_cast<std::size_t>(rows) * cols);
  return sheet;
}

} // namespace torotare::workbook::testing
