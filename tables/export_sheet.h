#pragma once

// The tare table as the window's export lays it out in a workbook: from A1
// down, the litres in column A and the level in B, each the number the
// spreadsheet server holds for the text the window's grid shows
// (GeneralFormatNumber). A product line's workbook writes each model's sheet
// so, that it holds the same cells as the model's own export.

#include "workbook/sheet.h"
#include "model/volume_curve.h"

#include <string>

namespace torotare::tables {

class TTareExportSheet final : public workbook::TSheetSource {
public:
  // The tare table of any curve, at whole mm: a tilted tank's, read at its
  // gauge. Its rows are computed again each time the sheet is read, so that
  // it holds none.
  TTareExportSheet(std::string name, const TVolumeCurve& curve, int levelStepMm);
  const std::string& Name() const override { return SheetName; }
  int RowCount() const override { return Rows; }
  int ColCount() const override { return 2; }
  void ReadRows(const TRowReader& take) const override;

private:
  std::string SheetName;
  TVolumeCurve Curve;
  int LevelStepMm;
  int Rows;
};

} // namespace torotare::tables
