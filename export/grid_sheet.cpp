#include "export/grid_sheet.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <cmath>

namespace torotare::xls {

using workbook::TCell;

std::optional<double> NumberFromText(std::string_view text, const TNumberFormat& numbers) {
  if (text.empty()) return std::nullopt;
  try {
    const double number = static_cast<double>(StrToFloat(text, numbers.DecimalSeparator));
    if (std::isfinite(number)) return number;
  } catch (const EConvertError&) {
  }
  return std::nullopt;
}

TCell CellFromText(const std::string& text, const TNumberFormat& numbers) {
  TCell cell;
  if (text.empty()) return cell;
  if (const std::optional<double> number = NumberFromText(text, numbers)) {
    cell.Kind = TCell::TKind::Number;
    cell.Number = *number;
    return cell;
  }
  cell.Kind = TCell::TKind::Text;
  cell.Text = text;
  return cell;
}

} // namespace torotare::xls
