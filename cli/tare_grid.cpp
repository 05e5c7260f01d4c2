#include "cli/tare_grid.h"

namespace torotare::cli {

TTareGrid::TTareGrid(const TCavityProfile& profile, int levelStepMm, std::string decimalSeparator)
    : DecimalSeparator(std::move(decimalSeparator)) {
  TTareTable table(profile, levelStepMm);
  Rows.reserve(static_cast<std::size_t>(table.RowCount()));
  while (!table.Done())
    Rows.push_back(table.Next());
}

std::string TTareGrid::Cell(int column, int row) const {
  if (row == 0)
    return std::string(TareHeader[static_cast<std::size_t>(column)]);
  return TareCellText(Rows[static_cast<std::size_t>(row) - 1], column, DecimalSeparator);
}

} // namespace torotare::cli
