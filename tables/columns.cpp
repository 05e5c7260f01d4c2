#include "tables/columns.h"

#include "model/lpg_density.h"
#include "model/number_text.h"

#include <charconv>
#include <cmath>

namespace torotare::tables {

double Shown(TQuantity quantity, double value, const TUnits& units) {
  switch (quantity) {
  case TQuantity::Level:
    return RoundedLevel(value, units.Length);
  case TQuantity::StepLevel:
    return units.Length == TLengthUnit::Millimetre ? value : RoundedLevel(value, units.Length);
  case TQuantity::Volume:
    return VolumeOfThousandths(VolumeThousandthsOf(value, units.Volume));
  case TQuantity::Uncertainty:
    // A hair below a whole thousandth is that thousandth: 0.315 l must not
    // become 0.316 through its binary value.
    return VolumeOfThousandths(
        static_cast<std::int64_t>(ceill(Mm3ToVolume(value, units.Volume) * 1000 * (1 - 1e-12L))));
  case TQuantity::Mass:
    return VolumeOfThousandths(GramsOf(value));
  default:
    return value;
  }
}

std::size_t FormatCell(TQuantity quantity, double shown, const TNumberFormat& numbers, char* out) {
  if (quantity == TQuantity::RowNumber)
    return static_cast<std::size_t>(
        std::to_chars(out, out + CellMaxChars, static_cast<std::int64_t>(shown)).ptr - out);
  return FormatGeneral(shown, numbers.DecimalSeparator, out);
}

std::string_view UnitHeader(TQuantity quantity, const TUnits& units) {
  switch (quantity) {
  case TQuantity::Level:
  case TQuantity::StepLevel:
  case TQuantity::LevelAsShown:
    switch (units.Length) {
    case TLengthUnit::Millimetre: return QT_TRANSLATE_NOOP("TColumns", "мм");
    case TLengthUnit::Centimetre: return QT_TRANSLATE_NOOP("TColumns", "см");
    case TLengthUnit::Inch: return QT_TRANSLATE_NOOP("TColumns", "дюймы");
    }
    break;
  case TQuantity::Volume:
  case TQuantity::Uncertainty:
  case TQuantity::VolumeAsShown:
    switch (units.Volume) {
    case TVolumeUnit::Litre: return QT_TRANSLATE_NOOP("TColumns", "Литры");
    case TVolumeUnit::CubicMetre: return QT_TRANSLATE_NOOP("TColumns", "м³");
    case TVolumeUnit::UsGallon: return QT_TRANSLATE_NOOP("TColumns", "Галлоны США");
    case TVolumeUnit::ImperialGallon: return QT_TRANSLATE_NOOP("TColumns", "Англ. галлоны");
    }
    break;
  case TQuantity::Mass: return QT_TRANSLATE_NOOP("TColumns", "кг");
  default: break;
  }
  return UnitSymbolText(quantity, units);
}

std::string_view UnitSymbolText(TQuantity quantity, const TUnits& units) {
  switch (quantity) {
  case TQuantity::Level:
  case TQuantity::StepLevel:
  case TQuantity::LevelAsShown:
    switch (units.Length) {
    case TLengthUnit::Millimetre: return QT_TRANSLATE_NOOP("TColumns", "мм");
    case TLengthUnit::Centimetre: return QT_TRANSLATE_NOOP("TColumns", "см");
    case TLengthUnit::Inch: return QT_TRANSLATE_NOOP("TColumns", "дюйм");
    }
    break;
  case TQuantity::Volume:
  case TQuantity::Uncertainty:
  case TQuantity::VolumeAsShown:
    switch (units.Volume) {
    case TVolumeUnit::Litre: return QT_TRANSLATE_NOOP("TColumns", "л");
    case TVolumeUnit::CubicMetre: return QT_TRANSLATE_NOOP("TColumns", "м³");
    case TVolumeUnit::UsGallon: return QT_TRANSLATE_NOOP("TColumns", "гал США");
    case TVolumeUnit::ImperialGallon: return QT_TRANSLATE_NOOP("TColumns", "англ. гал");
    }
    break;
  case TQuantity::Mass: return QT_TRANSLATE_NOOP("TColumns", "кг");
  case TQuantity::Percent: return "%";
  case TQuantity::Angle: return "°";
  case TQuantity::Resistance: return QT_TRANSLATE_NOOP("TColumns", "Ом");
  default: break;
  }
  return "";
}

std::string_view UnitKey(TQuantity quantity, const TUnits& units) {
  switch (quantity) {
  case TQuantity::Level:
  case TQuantity::StepLevel:
  case TQuantity::LevelAsShown: return UnitName(units.Length);
  case TQuantity::Volume:
  case TQuantity::Uncertainty:
  case TQuantity::VolumeAsShown: return UnitName(units.Volume);
  case TQuantity::Mass: return "kg";
  case TQuantity::Percent: return "%";
  case TQuantity::Angle: return "deg";
  case TQuantity::Resistance: return "ohm";
  default: return "";
  }
}

std::string HeaderText(const TColumn& column, const TUnits& units) {
  if (column.Header.empty())
    return std::string(UnitHeader(column.Quantity, units));
  std::string text(column.Header);
  if (const auto at = text.find("%1"); at != std::string::npos)
    text.replace(at, 2, UnitSymbolText(column.Quantity, units));
  return text;
}

} // namespace torotare::tables
