#pragma once

#include "model/errors.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace torotare {

// The model computes in millimetres and cubic millimetres; a unit only
// changes what is read and shown. Every conversion factor is an exact
// rational (1 in = 127/5 mm, 1 US gal = 231 in³ = 473176473/125 mm³), so a
// value converts with one rounding of a product that is itself exact.
enum class TLengthUnit { Millimetre, Centimetre, Inch };
enum class TVolumeUnit { Litre, CubicMetre, UsGallon, ImperialGallon };

struct TUnits {
  TLengthUnit Length = TLengthUnit::Millimetre;
  TVolumeUnit Volume = TVolumeUnit::Litre;

  bool operator==(const TUnits&) const = default;
};

// The names the command line takes: mm, cm, in; l, m3, usgal, impgal.
std::optional<TLengthUnit> ParseLengthUnit(std::string_view name);
std::optional<TVolumeUnit> ParseVolumeUnit(std::string_view name);
std::string_view UnitName(TLengthUnit unit);
std::string_view UnitName(TVolumeUnit unit);

// How a unit is written after a number or in a column's header: "mm", "cm",
// "in"; "l", "m³", "US gal", "imp gal".
std::string_view UnitSymbol(TLengthUnit unit);
std::string_view UnitSymbol(TVolumeUnit unit);

// A length typed in `unit`, in mm, in extended precision: the tank's lengths
// keep the text conversion's precision (TTankDimensions). Exact for mm.
long double LengthToMm(long double value, TLengthUnit unit);
// A length in mm, in `unit`. Exact for mm.
long double MmToLength(long double mm, TLengthUnit unit);

long double VolumeToMm3(long double value, TVolumeUnit unit);
long double Mm3ToVolume(long double mm3, TVolumeUnit unit);

// Volumes are shown to three decimals of their unit, by the tare table's
// millilitre rule: the count of thousandths is the integer part, toward zero,
// of V·k + 0.5 with k the extended-precision value nearest 1000 / (mm³ in a
// unit), and the shown value is that count × the extended 0.001, as a double.
// With litres k is the extended 0.001 itself, so these are MillilitresOf and
// LitresOf bit for bit. Raises EInvalidOp beyond the 64-bit range.
std::int64_t VolumeThousandthsOf(double volumeMm3, TVolumeUnit unit);
double VolumeOfThousandths(std::int64_t thousandths);

// Levels are shown to 0.01 of their unit, halves away from zero: with mm,
// RoundToHundredth bit for bit.
double RoundedLevel(double levelMm, TLengthUnit unit);

// The same rules for other numbers of decimals, where a table must show its
// values more finely (a level sender's few points, whose error may be far
// below the millilitre): the count of 10^−decimals of the unit, and that
// count as the shown value; with 3 decimals VolumeThousandthsOf and
// VolumeOfThousandths bit for bit, and RoundedLevelTo with 2 RoundedLevel.
// Decimals from 0 to 15.
std::int64_t VolumeCountOf(double volumeMm3, TVolumeUnit unit, int decimals);
double VolumeOfCount(std::int64_t count, int decimals);
double RoundedLevelTo(double levelMm, TLengthUnit unit, int decimals);

// The tare table's level step. In mm and cm it is a whole number of mm, as
// the table has always had; in inches a whole number of hundredths of an inch
// (0.5 in = 50), so that 1/2 or 1/4 in steps stay exact.
struct TLevelStep {
  TLengthUnit Unit = TLengthUnit::Millimetre;
  std::int64_t Quanta = 5; // mm for mm and cm, 0.01 in for inches

  bool operator==(const TLevelStep&) const = default;
};

// The step a table takes when none is given: 5 mm, as the window steps, and
// 0.5 cm; a quarter inch in inches.
TLevelStep DefaultLevelStep(TLengthUnit unit);

// A step typed as a number in `unit` (5 mm, 0.5 cm, 0.25 in). Raises
// EStepNotAllowed for a step of 0 or less, not a number, or one that is not a
// whole number of the unit's quantum (naming it).
TLevelStep MakeLevelStep(long double value, TLengthUnit unit);

// The k-th level of a table at `step`, in mm: k·step, computed from the whole
// count of quanta so that no error accumulates. With mm it equals the sum of
// k steps of whole millimetres that the tare table has always formed.
double StepLevelMm(std::int64_t k, const TLevelStep& step);

// The step's size in mm.
long double StepMm(const TLevelStep& step);

class EStepNotAllowed : public Exception {
public:
  using Exception::Exception;
};

} // namespace torotare
