#pragma once

// The tare grid as the sheet the spreadsheet server makes of it: what a
// product line's workbook writes for each model, so that its sheet holds the
// same cells as the model's own export.

#include "export/sheet.h"
#include "export/tare_grid.h"

#include <string>

namespace torotare::xls {

// A cell typed as text: a number when it reads as one with `decimalSeparator`
// and is finite, as in a spreadsheet; empty for an empty text; text otherwise.
// The server stores every text it is given through this.
xls::TCell CellFromText(const std::string& text, const std::string& decimalSeparator);

// The sheet the export of `grid` gives, named `name`: the litres and levels
// (no header row, no row numbers) through CellFromText, A1 to the last cell
// that holds something.
xls::TSheet SheetFromGrid(const TTareGridCells& grid, std::string name);

} // namespace torotare::xls
