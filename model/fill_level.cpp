#include "model/fill_level.h"

#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/tare_table.h"
#include "model/volume.h"
#include "model/volume_curve.h"

#include <algorithm>
#include <cmath>

namespace torotare {

double LitresOf(std::int64_t millilitres) { return static_cast<double>(millilitres * 0.001L); }

double RoundToHundredth(double x) { return static_cast<double>(roundl(x * 100.0L) / 100.0L); }

double PercentOfTotal(double volumeMm3, double totalMm3) {
  if (!(totalMm3 > 0))
    return 0;
  return RoundToHundredth(static_cast<double>(volumeMm3 * 100.0L / totalMm3));
}

TFillLevel FillLevelForVolume(const TCavityProfile& profile, double volumeMm3) {
  return FillLevelForVolume(LevelCurve(profile), volumeMm3);
}

TFillLevel FillLevelForVolume(const TVolumeCurve& curve, double volumeMm3) {
  const double total = CurveTotalMm3(curve);
  // The total as shown (44,522 litres) is rounded to the millilitre and may
  // lie a little above the exact one: asking for it means the full tank.
  double volume = volumeMm3;
  if (volume > total && MillilitresOf(std::min(volume, 2 * total)) == MillilitresOf(total))
    volume = total;
  TFillLevel fill;
  fill.LevelMm = RoundToHundredth(CurveLevelForVolume(curve, volume));
  fill.Millilitres = MillilitresOf(volumeMm3);
  fill.Litres = LitresOf(fill.Millilitres);
  fill.Percent = PercentOfTotal(volume, total);
  return fill;
}

TFillLevel FillLevelAtPercent(const TCavityProfile& profile, double percent) {
  return FillLevelAtPercent(LevelCurve(profile), percent);
}

TFillLevel FillLevelAtPercent(const TVolumeCurve& curve, double percent) {
  if (!(percent >= 0 && percent <= 100))
    throw EVolumeOutOfRange("The percentage must be from 0 to 100");
  const double total = CurveTotalMm3(curve);
  // 100 % is the total itself, to the last bit, and so the full height.
  const double volume = percent == 100 ? total : static_cast<double>(total * static_cast<long double>(percent) / 100);
  TFillLevel fill = FillLevelForVolume(curve, volume);
  fill.Percent = percent;
  return fill;
}

TFillLevel FillLevelAtLevel(const TCavityProfile& profile, double levelMm) {
  return FillLevelAtLevel(LevelCurve(profile), levelMm);
}

TFillLevel FillLevelAtLevel(const TVolumeCurve& curve, double levelMm) {
  const double total = CurveTotalMm3(curve);
  const double volume = GuardedValue<double>([&] { return CurveVolumeMm3(curve, levelMm); });
  TFillLevel fill;
  fill.LevelMm = RoundToHundredth(levelMm);
  fill.Millilitres = MillilitresOf(volume);
  fill.Litres = LitresOf(fill.Millilitres);
  fill.Percent = PercentOfTotal(volume, total);
  return fill;
}

} // namespace torotare
