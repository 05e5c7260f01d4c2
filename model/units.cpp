#include "model/units.h"

#include "model/tare_table.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace torotare {

namespace {

// A unit as the exact fraction Numerator / Denominator of mm (or mm³). Both
// fit in few enough bits that a double times either is exact in the 64-bit
// significand, so each conversion rounds once, at its division.
struct TRatio {
  long double Numerator;
  long double Denominator;
};

constexpr TRatio RatioOf(TLengthUnit unit) {
  switch (unit) {
  case TLengthUnit::Millimetre:
    return {1, 1};
  case TLengthUnit::Centimetre:
    return {10, 1};
  case TLengthUnit::Inch:
    return {127, 5}; // 25.4 mm
  }
  return {1, 1};
}

constexpr TRatio RatioOf(TVolumeUnit unit) {
  switch (unit) {
  case TVolumeUnit::Litre:
    return {1'000'000, 1};
  case TVolumeUnit::CubicMetre:
    return {1'000'000'000, 1};
  case TVolumeUnit::UsGallon:
    return {473'176'473, 125}; // 231 in³ = 3.785411784 l
  case TVolumeUnit::ImperialGallon:
    return {4'546'090, 1}; // 4.54609 l
  }
  return {1, 1};
}

// The long double nearest 1000 / (mm³ in a unit): the thousandths of the unit
// held by one mm³. One division of exact integers, so correctly rounded.
long double ThousandthsPerMm3(TVolumeUnit unit) {
  const TRatio ratio = RatioOf(unit);
  return 1000 * ratio.Denominator / ratio.Numerator;
}

constexpr long double Thousandth = 0.001L;

} // namespace

std::optional<TLengthUnit> ParseLengthUnit(std::string_view name) {
  if (name == "mm")
    return TLengthUnit::Millimetre;
  if (name == "cm")
    return TLengthUnit::Centimetre;
  if (name == "in")
    return TLengthUnit::Inch;
  return std::nullopt;
}

std::optional<TVolumeUnit> ParseVolumeUnit(std::string_view name) {
  if (name == "l")
    return TVolumeUnit::Litre;
  if (name == "m3")
    return TVolumeUnit::CubicMetre;
  if (name == "usgal")
    return TVolumeUnit::UsGallon;
  if (name == "impgal")
    return TVolumeUnit::ImperialGallon;
  return std::nullopt;
}

std::string_view UnitName(TLengthUnit unit) {
  switch (unit) {
  case TLengthUnit::Millimetre:
    return "mm";
  case TLengthUnit::Centimetre:
    return "cm";
  case TLengthUnit::Inch:
    return "in";
  }
  return "";
}

std::string_view UnitName(TVolumeUnit unit) {
  switch (unit) {
  case TVolumeUnit::Litre:
    return "l";
  case TVolumeUnit::CubicMetre:
    return "m3";
  case TVolumeUnit::UsGallon:
    return "usgal";
  case TVolumeUnit::ImperialGallon:
    return "impgal";
  }
  return "";
}

std::string_view UnitSymbol(TLengthUnit unit) { return UnitName(unit); }

std::string_view UnitSymbol(TVolumeUnit unit) {
  switch (unit) {
  case TVolumeUnit::Litre:
    return "l";
  case TVolumeUnit::CubicMetre:
    return "m³";
  case TVolumeUnit::UsGallon:
    return "US gal";
  case TVolumeUnit::ImperialGallon:
    return "imp gal";
  }
  return "";
}

long double LengthToMm(long double value, TLengthUnit unit) {
  const TRatio ratio = RatioOf(unit);
  return value * ratio.Numerator / ratio.Denominator;
}

long double MmToLength(long double mm, TLengthUnit unit) {
  const TRatio ratio = RatioOf(unit);
  return mm * ratio.Denominator / ratio.Numerator;
}

long double VolumeToMm3(long double value, TVolumeUnit unit) {
  const TRatio ratio = RatioOf(unit);
  return value * ratio.Numerator / ratio.Denominator;
}

long double Mm3ToVolume(long double mm3, TVolumeUnit unit) {
  const TRatio ratio = RatioOf(unit);
  return mm3 * ratio.Denominator / ratio.Numerator;
}

std::int64_t VolumeThousandthsOf(double volumeMm3, TVolumeUnit unit) {
  const long double rounded = volumeMm3 * ThousandthsPerMm3(unit) + 0.5L;
  // Truncation toward zero fits in 64 bits strictly inside (−2⁶³ − 1, 2⁶³).
  constexpr long double Limit = 9223372036854775808.0L;
  if (!(rounded > -Limit - 1 && rounded < Limit))
    throw EInvalidOp();
  return static_cast<std::int64_t>(rounded);
}

double VolumeOfThousandths(std::int64_t thousandths) { return static_cast<double>(thousandths * Thousandth); }

double RoundedLevel(double levelMm, TLengthUnit unit) {
  const TRatio ratio = RatioOf(unit);
  // For mm: roundl(x·100)/100, the product and quotient by 1 being exact.
  return static_cast<double>(roundl(static_cast<long double>(levelMm) * ratio.Denominator * 100.0L / ratio.Numerator) /
                             100.0L);
}

namespace {

long double PowerOfTen(int decimals) {
  long double power = 1;
  for (int i = 0; i < decimals; ++i)
    power *= 10;
  return power;
}

} // namespace

std::int64_t VolumeCountOf(double volumeMm3, TVolumeUnit unit, int decimals) {
  const TRatio ratio = RatioOf(unit);
  const long double rounded = volumeMm3 * (PowerOfTen(decimals) * ratio.Denominator / ratio.Numerator) + 0.5L;
  constexpr long double Limit = 9223372036854775808.0L;
  if (!(rounded > -Limit - 1 && rounded < Limit))
    throw EInvalidOp();
  return static_cast<std::int64_t>(rounded);
}

double VolumeOfCount(std::int64_t count, int decimals) {
  return static_cast<double>(count * (1.0L / PowerOfTen(decimals)));
}

double RoundedLevelTo(double levelMm, TLengthUnit unit, int decimals) {
  const TRatio ratio = RatioOf(unit);
  const long double power = PowerOfTen(decimals);
  return static_cast<double>(roundl(static_cast<long double>(levelMm) * ratio.Denominator * power / ratio.Numerator) /
                             power);
}

namespace {

// The quantum of a step in `unit`, as a count per unit: whole mm in mm (1) and
// cm (10), hundredths in inches (100).
long double QuantaPerUnit(TLengthUnit unit) {
  switch (unit) {
  case TLengthUnit::Millimetre:
    return 1;
  case TLengthUnit::Centimetre:
    return 10;
  case TLengthUnit::Inch:
    return 100;
  }
  return 1;
}

std::string_view QuantumText(TLengthUnit unit) {
  switch (unit) {
  case TLengthUnit::Millimetre:
    return "a whole number of mm";
  case TLengthUnit::Centimetre:
    return "a whole number of mm (0.1 cm)";
  case TLengthUnit::Inch:
    return "a whole number of hundredths of an inch";
  }
  return "";
}

} // namespace

TLevelStep DefaultLevelStep(TLengthUnit unit) {
  return unit == TLengthUnit::Inch ? TLevelStep{unit, 25} : TLevelStep{unit, DefaultLevelStepMm};
}

TLevelStep MakeLevelStep(long double value, TLengthUnit unit) {
  const long double quanta = value * QuantaPerUnit(unit);
  const long double whole = roundl(quanta);
  // A typed 0.1 cm or 0.07 in is not exactly representable: accept what lies
  // within a few units in the last place of the intended whole count.
  const bool isWhole = std::fabs(quanta - whole) <= 1e-9L * std::max(1.0L, std::fabs(whole));
  if (!(value > 0) || !isWhole || whole < 1 || whole > 1e15L)
    throw EStepNotAllowed("The step must be " + std::string(QuantumText(unit)) + ", more than 0");
  return {unit, static_cast<std::int64_t>(whole)};
}

long double StepMm(const TLevelStep& step) {
  switch (step.Unit) {
  case TLengthUnit::Millimetre:
  case TLengthUnit::Centimetre:
    return static_cast<long double>(step.Quanta);
  case TLengthUnit::Inch:
    return static_cast<long double>(step.Quanta) * 127 / 500; // 0.254 mm a quantum
  }
  return 0;
}

double StepLevelMm(std::int64_t k, const TLevelStep& step) {
  const long double quanta = static_cast<long double>(k) * step.Quanta;
  if (step.Unit == TLengthUnit::Inch)
    return static_cast<double>(quanta * 127 / 500);
  return static_cast<double>(quanta);
}

} // namespace torotare
