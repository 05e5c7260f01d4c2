#include "export/grid_sheet.h"

#include "model/errors.h"
#include "model/number_text.h"
#include "model/tare_table.h"

#include <array>
#include <cassert>
#include <cmath>

namespace torotare::xls {

std::optional<double> NumberFromText(std::string_view text, std::string_view decimalSeparator) {
  if (text.empty()) return std::nullopt;
  try {
    const double number = static_cast<double>(StrToFloat(text, decimalSeparator));
    if (std::isfinite(number)) return number;
  } catch (const EConvertError&) {
  }
  return std::nullopt;
}

TCell CellFromText(const std::string& text, const std::string& decimalSeparator) {
  TCell cell;
  if (text.empty()) return cell;
  if (const std::optional<double> number = NumberFromText(text, decimalSeparator)) {
    cell.Kind = TCell::TKind::Number;
    cell.Number = *number;
    return cell;
  }
  cell.Kind = TCell::TKind::Text;
  cell.Text = text;
  return cell;
}

double ExportedNumber(double value) {
  // The very texts and reading the export goes through: the separator changes
  // neither the digits nor the number they read as.
  char text[GeneralFormatMaxChars + 1];
  const std::size_t length = FormatGeneral(value, ".", text);
  const double number = static_cast<double>(StrToFloat(std::string_view(text, length), "."));
  assert(std::isfinite(number));
  return number;
}

TTareTableSheet::TTareTableSheet(std::string name, const TCavityProfile& profile, int levelStepMm)
    : TTareTableSheet(std::move(name), LevelCurve(profile), levelStepMm) {}

TTareTableSheet::TTareTableSheet(std::string name, const TVolumeCurve& curve, int levelStepMm)
    : SheetName(std::move(name)), Curve(curve), LevelStepMm(levelStepMm),
      Rows(static_cast<int>(TareRowCount(curve.Profile.Height, levelStepMm))) {
  assert(TareRowCount(curve.Profile.Height, levelStepMm) <= MaxTareRows);
}

void TTareTableSheet::ReadRows(const TRowReader& take) const {
  TTareTable table(Curve, LevelStepMm);
  std::array<TCellView, 2> cells;
  for (int row = 0; !table.Done(); ++row) {
    const TTareRow values = table.Next();
    cells[0] = {TCell::TKind::Number, ExportedNumber(values.Litres), {}};
    cells[1] = {TCell::TKind::Number, ExportedNumber(values.LevelMm), {}};
    take(row, cells);
  }
}

} // namespace torotare::xls
