#pragma once

#include "export/Unit_xls.h"
#include "model/profile.h"
#include "model/tare_table.h"

#include <string>
#include <vector>

namespace torotare::cli {

// The whole tare table held as the window's grid holds it — header row,
// row-number column — for the export to read.
class TTareGrid final : public xls::TGridCells {
public:
  TTareGrid(const TCavityProfile& profile, int levelStepMm, std::string decimalSeparator);

  int ColCount() const override { return TareColumnCount; }
  int RowCount() const override { return static_cast<int>(Rows.size()) + 1; }
  std::string Cell(int column, int row) const override;

private:
  std::vector<TTareRow> Rows;
  std::string DecimalSeparator;
};

} // namespace torotare::cli
