#include "tables/lookups.h"

#include "tables/columns.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/float_guard.h"
#include "model/number_text.h"

#include <algorithm>
#include <string>

namespace torotare::tables {

double VolumeAtLevel(const TVolumeCurve& curve, double levelMm, const TNumberFormat& numbers) {
  const TUnits& units = numbers.Units;
  (void)FillLevelAtLevel(curve, levelMm); // refuses a cavity that holds nothing
  const double height = Shown(TQuantity::Level, curve.Profile.Height, units);
  if (Shown(TQuantity::Level, levelMm, units) > height)
    throw Exception("The level is above the cavity: its height is " + numbers.Text(height) + " " +
                    std::string(UnitSymbol(units.Length)));
  return Shown(TQuantity::Volume, GuardedValue<double>([&] { return CurveVolumeMm3(curve, levelMm); }), units);
}

double LevelForVolumeMm(const TVolumeCurve& curve, double volumeMm3, TVolumeUnit unit) {
  const double total = CurveTotalMm3(curve);
  double volume = volumeMm3;
  if (volume > total && VolumeThousandthsOf(std::min(volume, 2 * total), unit) == VolumeThousandthsOf(total, unit))
    volume = total;
  return CurveLevelForVolume(curve, volume);
}

double LevelForVolume(const TVolumeCurve& curve, double volumeMm3, const TUnits& units) {
  return Shown(TQuantity::Level, LevelForVolumeMm(curve, volumeMm3, units.Volume), units);
}

double LevelForPercent(const TVolumeCurve& curve, double percent, const TUnits& units) {
  (void)FillLevelAtPercent(curve, percent); // checks the percentage and the cavity
  const double total = CurveTotalMm3(curve);
  const double volume = percent == 100 ? total : static_cast<double>(total * static_cast<long double>(percent) / 100);
  return LevelForVolume(curve, volume, units);
}

} // namespace torotare::tables
