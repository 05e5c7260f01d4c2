#include "model/volume_tables.h"

#include "model/errors.h"
#include "model/fill_level.h"
#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/volume.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <string>

namespace torotare {

namespace {

constexpr long double Mm3PerLitre = 1e6L;

// Rows below the total, at 0, step, 2·step, …: at least the one at 0.
std::int64_t StepRowCount(double totalMm3, long double stepMm3) {
  const long double steps = std::max(ceill(totalMm3 / stepMm3), 1.0L);
  if (steps + 1 > MaxTareRows)
    throw ETableTooLong("The table would exceed " + std::to_string(MaxTareRows) + " rows: the step is too small");
  return static_cast<std::int64_t>(steps);
}

} // namespace

TVolumeStepTable::TVolumeStepTable(const TCavityProfile& profile, long double stepLitres)
    : TVolumeStepTable(LevelCurve(profile), stepLitres) {}

TVolumeStepTable::TVolumeStepTable(const TVolumeCurve& curve, long double stepLitres)
    : Curve(curve), StepMm3(stepLitres * Mm3PerLitre) {
  if (!(stepLitres > 0))
    throw EVolumeOutOfRange("The step must be more than 0 litres");
  TotalMm3 = CurveTotalMm3(curve);
  Rows = StepRowCount(TotalMm3, StepMm3) + 1;
}

TTareRow TVolumeStepTable::Next() {
  assert(!Done());
  TTareRow row;
  row.Number = NextNumber++;
  if (row.Number == Rows) {
    // The tare table's total, at the full height, rounded as every level here.
    row.Millilitres = MillilitresOf(TotalMm3);
    row.Litres = LitresOf(row.Millilitres);
    LastVolume = TotalMm3;
    LastLevel = IsPlain(Curve) ? Curve.Profile.Height : CurveRange(Curve).FullMm;
    row.LevelMm = RoundToHundredth(LastLevel);
    return row;
  }
  const std::int64_t k = row.Number - 1;
  // The volume is held to the total where rounding would pass it; the litres
  // are its whole millilitres, as the tare table's, which shows a step of
  // whole millilitres exactly as typed.
  const double volume = static_cast<double>(std::min<long double>(k * StepMm3, TotalMm3));
  row.Millilitres = MillilitresOf(volume);
  row.Litres = LitresOf(row.Millilitres);
  LastVolume = volume;
  LastLevel = CurveLevelForVolume(Curve, volume);
  row.LevelMm = RoundToHundredth(LastLevel);
  return row;
}

TGaugeTable::TGaugeTable(const TCavityProfile& profile, int divisions) : TGaugeTable(LevelCurve(profile), divisions) {}

TGaugeTable::TGaugeTable(const TVolumeCurve& curve, int divisions)
    : Curve(curve), Divisions(divisions), TotalMm3(CurveTotalMm3(curve)) {
  assert(divisions >= 1 && divisions <= MaxGaugeDivisions);
  const std::int64_t finest = MaxGaugeDivisionsOf(curve.Profile);
  if (divisions > finest)
    throw ETableTooFine("The gauge's levels would be closer than 0.01 mm: " +
                        (finest == 0 ? std::string("the cavity is less than 0.01 mm high")
                                     : "this cavity takes at most " + std::to_string(finest) + " steps"));
}

std::int64_t MaxGaugeDivisionsOf(const TCavityProfile& profile) {
  // Steps of at least 0.01 mm keep the levels, rounded to 0.01 mm, apart.
  const long double hundredths = floorl(static_cast<long double>(profile.Height) * 100);
  return hundredths > 0 ? static_cast<std::int64_t>(std::min<long double>(hundredths, MaxGaugeDivisions)) : 0;
}

TGaugeRow TGaugeTable::Next() {
  assert(!Done());
  TGaugeRow row;
  row.Number = NextNumber++;
  const std::int64_t i = row.Number - 1;
  // The last level is the height itself, not a product that may miss it.
  const double height = Curve.Profile.Height;
  const double level =
      i == Divisions ? height : static_cast<double>(static_cast<long double>(height) * i / Divisions);
  const double volume = GuardedValue<double>([&] { return CurveVolumeMm3(Curve, level); });
  row.LevelPercent = RoundToHundredth(static_cast<double>(100.0L * i / Divisions));
  row.VolumePercent = PercentOfTotal(volume, TotalMm3);
  row.LevelMm = RoundToHundredth(level);
  LastLevel = level;
  LastVolume = volume;
  row.Millilitres = MillilitresOf(volume);
  row.Litres = LitresOf(row.Millilitres);
  return row;
}

std::size_t FormatGaugeCell(const TGaugeRow& row, int column, const TNumberFormat& numbers, char* out) {
  switch (column) {
  case 0:
    return static_cast<std::size_t>(std::to_chars(out, out + TareCellMaxChars, row.Number).ptr - out);
  case 1:
    return FormatGeneral(row.LevelPercent, numbers.DecimalSeparator, out);
  case 2:
    return FormatGeneral(row.VolumePercent, numbers.DecimalSeparator, out);
  case 3:
    return FormatGeneral(row.LevelMm, numbers.DecimalSeparator, out);
  case 4:
    return FormatGeneral(row.Litres, numbers.DecimalSeparator, out);
  default:
    assert(false && "the gauge table has five columns");
    return 0;
  }
}

} // namespace torotare
