#include "model/fill_level.h"

#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/tare_table.h"
#include "model/volume.h"

#include <cmath>

namespace torotare {

namespace {

// The table's litres: whole millilitres times the extended-precision 0.001.
double LitresOf(std::int64_t millilitres) { return static_cast<double>(millilitres * 0.001L); }

} // namespace

double RoundToHundredth(double x) { return static_cast<double>(roundl(x * 100.0L) / 100.0L); }

double PercentOfTotal(double volumeMm3, double totalMm3) {
  if (!(totalMm3 > 0))
    return 0;
  return RoundToHundredth(static_cast<double>(volumeMm3 * 100.0L / totalMm3));
}

TFillLevel FillLevelForVolume(const TCavityProfile& profile, double volumeMm3) {
  TFillLevel fill;
  fill.LevelMm = RoundToHundredth(LevelForVolume(profile, volumeMm3));
  fill.Millilitres = MillilitresOf(volumeMm3);
  fill.Litres = LitresOf(fill.Millilitres);
  fill.Percent = PercentOfTotal(volumeMm3, VolumeAtLevel(profile, profile.Height));
  return fill;
}

TFillLevel FillLevelAtPercent(const TCavityProfile& profile, double percent) {
  if (!(percent >= 0 && percent <= 100))
    throw EVolumeOutOfRange("The percentage must be from 0 to 100");
  ClearFloatingPoint();
  double total = profile.Height > 0 ? VolumeAtLevel(profile, profile.Height) : 0;
  Materialize(total);
  CheckFloatingPoint();
  if (!(total > 0))
    throw EEmptyCavity();
  // 100 % is the total itself, to the last bit, and so the full height.
  const double volume = percent == 100 ? total : static_cast<double>(total * static_cast<long double>(percent) / 100);
  TFillLevel fill = FillLevelForVolume(profile, volume);
  fill.Percent = percent;
  return fill;
}

TFillLevel FillLevelAtLevel(const TCavityProfile& profile, double levelMm) {
  ClearFloatingPoint();
  double volume = VolumeAtLevel(profile, levelMm);
  double total = VolumeAtLevel(profile, profile.Height);
  Materialize(volume);
  Materialize(total);
  CheckFloatingPoint();
  TFillLevel fill;
  fill.LevelMm = RoundToHundredth(levelMm);
  fill.Millilitres = MillilitresOf(volume);
  fill.Litres = LitresOf(fill.Millilitres);
  fill.Percent = PercentOfTotal(volume, total);
  return fill;
}

} // namespace torotare
