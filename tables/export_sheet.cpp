#include "tables/export_sheet.h"

#include "model/number_text.h"
#include "model/tare_table.h"

#include <array>
#include <cassert>

namespace torotare::tables {

using workbook::TCell;
using workbook::TCellView;

TTareExportSheet::TTareExportSheet(std::string name, const TVolumeCurve& curve, int levelStepMm)
    : SheetName(std::move(name)), Curve(curve), LevelStepMm(levelStepMm),
      Rows(static_cast<int>(TareRowCount(curve.Profile.Height, levelStepMm))) {
  assert(TareRowCount(curve.Profile.Height, levelStepMm) <= MaxTareRows);
}

void TTareExportSheet::ReadRows(const TRowReader& take) const {
  TTareTable table(Curve, LevelStepMm);
  std::array<TCellView, 2> cells;
  for (int row = 0; !table.Done(); ++row) {
    const TTareRow values = table.Next();
    cells[0] = {TCell::TKind::Number, GeneralFormatNumber(values.Litres), {}};
    cells[1] = {TCell::TKind::Number, GeneralFormatNumber(values.LevelMm), {}};
    take(row, cells);
  }
}

} // namespace torotare::tables
