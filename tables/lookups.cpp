#include "tables/lookups.h"

#include "model/errors.h"
#include "model/fill_level.h"
#include "model/number_text.h"

#include <string>

namespace torotare::tables {

double LitresAtLevel(const TVolumeCurve& curve, long double levelMm, std::string_view decimalSeparator) {
  const TFillLevel fill = FillLevelAtLevel(curve, static_cast<double>(levelMm));
  const double height = RoundToHundredth(curve.Profile.Height);
  if (RoundToHundredth(static_cast<double>(levelMm)) > height)
    throw Exception("The level is above the cavity: its height is " + FloatToStr(height, decimalSeparator) + " mm");
  return fill.Litres;
}

double LevelForLitres(const TVolumeCurve& curve, long double litres) {
  return FillLevelForVolume(curve, static_cast<double>(litres * 1e6L)).LevelMm;
}

double LevelForPercent(const TVolumeCurve& curve, long double percent) {
  return FillLevelAtPercent(curve, static_cast<double>(percent)).LevelMm;
}

} // namespace torotare::tables
