#include "model/tare_table.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/number_text.h"
#include "model/volume.h"
#include "model/volume_curve.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <string>

namespace torotare {

namespace {

// The nearest extended-precision value to 0.001, as the litre conversions use.
constexpr long double Thousandth = 0.001L;

} // namespace

std::int64_t TareRowCount(double heightMm, int levelStepMm) {
  assert(levelStepMm >= 1);
  if (!(heightMm > 0))
    return 1;
  const long double steps = ceill(static_cast<long double>(heightMm) / levelStepMm);
  // Saturates far above the limit rather than overflowing the count.
  return steps >= MaxTareRows ? MaxTareRows + 1 : static_cast<std::int64_t>(steps) + 1;
}

std::int64_t TareRowCount(double heightMm, const TLevelStep& step) {
  if (step.Unit != TLengthUnit::Inch && step.Quanta <= 1'000'000'000)
    return TareRowCount(heightMm, static_cast<int>(step.Quanta));
  if (!(heightMm > 0))
    return 1;
  const long double steps = ceill(static_cast<long double>(heightMm) / StepMm(step));
  return steps >= MaxTareRows ? MaxTareRows + 1 : static_cast<std::int64_t>(steps) + 1;
}

std::int64_t MillilitresOf(double volumeMm3) {
  const long double rounded = volumeMm3 * Thousandth + 0.5L;
  // Truncation toward zero fits in 64 bits strictly inside (−2⁶³ − 1, 2⁶³).
  constexpr long double Limit = 9223372036854775808.0L;
  if (!(rounded > -Limit - 1 && rounded < Limit))
    throw EInvalidOp();
  return static_cast<std::int64_t>(rounded);
}

TTareTable::TTareTable(const TCavityProfile& profile, int levelStepMm) : TTareTable(LevelCurve(profile), levelStepMm) {}

TTareTable::TTareTable(const TVolumeCurve& curve, int levelStepMm)
    : TTareTable(curve, TLevelStep{TLengthUnit::Millimetre, levelStepMm}) {}

TTareTable::TTareTable(const TVolumeCurve& curve, const TLevelStep& step)
    : Curve(curve), Step(step), Rows(TareRowCount(curve.Profile.Height, step)) {
  if (Rows > MaxTareRows)
    throw ETableTooLong("The tare table would exceed " + std::to_string(MaxTareRows) +
                        " rows: the height is too large");
}

TTareRow TTareTable::Next() {
  assert(!Finished);
  TTareRow row;
  row.Number = NextNumber;
  const double height = Curve.Profile.Height;
  if (Level > height)
    Level = height;
  row.LevelMm = Level;

  const double volume = GuardedValue<double>([&] { return CurveVolumeMm3(Curve, Level); });
  LastVolume = volume;
  row.Millilitres = MillilitresOf(volume);
  // Any whole number of millilitres gives finite litres: nothing left to check.
  row.Litres = static_cast<double>(row.Millilitres * Thousandth);

  if (Level >= height) {
    Finished = true;
  } else {
    Level = StepLevelMm(NextNumber, Step);
    ++NextNumber;
  }
  return row;
}

std::size_t FormatTareCell(const TTareRow& row, int column, const TNumberFormat& numbers, char* out) {
  switch (column) {
  case 0:
    return static_cast<std::size_t>(std::to_chars(out, out + TareCellMaxChars, row.Number).ptr - out);
  case 1:
    return FormatGeneral(row.Litres, numbers.DecimalSeparator, out);
  case 2:
    return FormatGeneral(row.LevelMm, numbers.DecimalSeparator, out);
  default:
    assert(false && "the tare table has three columns");
    return 0;
  }
}

std::string TareCellText(const TTareRow& row, int column, const TNumberFormat& numbers) {
  std::string text(numbers.Room(TareCellMaxChars), '\0');
  text.resize(FormatTareCell(row, column, numbers, text.data()));
  return text;
}

} // namespace torotare
