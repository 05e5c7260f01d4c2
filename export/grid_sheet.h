#pragma once

// How the spreadsheet server reads the texts it is given, and the tare table
// as the sheet that its export gives, built from the table's numbers: what a
// product line's workbook writes for each model, so that its sheet holds the
// same cells as the model's own export.

#include "export/sheet.h"
#include "model/profile.h"
#include "model/volume_curve.h"

#include <optional>
#include <string>
#include <string_view>

namespace torotare::xls {

// The number a typed text stands for: what it reads as with
// `decimalSeparator`, when that is finite, as in a spreadsheet; nothing for
// any other text.
std::optional<double> NumberFromText(std::string_view text, std::string_view decimalSeparator);

// A cell typed as text: a number by NumberFromText, empty for an empty text,
// text otherwise.
TCell CellFromText(const std::string& text, const std::string& decimalSeparator);

// The number an exported cell holds for `value`: the grid shows it in the
// general format, 15 significant digits, and the server reads that text back
// (NumberFromText), whatever the separator. `value` must be finite and well
// inside double's range, as a table's litres and levels are.
double ExportedNumber(double value);

// The sheet the export of a tare table gives, named `name`: from A1 down, the
// litres in column A and the level in B, as ExportedNumber makes them. Its
// rows are computed again each time the sheet is read, so that it holds none.
class TTareTableSheet final : public TSheetSource {
public:
  TTareTableSheet(std::string name, const TCavityProfile& profile, int levelStepMm);
  // The tare table of any curve: a tilted tank's, read at its gauge.
  TTareTableSheet(std::string name, const TVolumeCurve& curve, int levelStepMm);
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

} // namespace torotare::xls
