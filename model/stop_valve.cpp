#include "model/stop_valve.h"

#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/setting_errors.h"
#include "model/tilted_volume.h"

#include <cstdlib>

namespace torotare {

double DefaultStopHeight(const TCavityProfile& profile, double fillLimitPercent) {
  return FillLevelAtPercent(profile, fillLimitPercent).LevelMm;
}

TStopValveTable StopValveTable(const TCavityProfile& profile, double gaugeRadiusMm, double stopHeightMm,
                               int tiltRangeDeg) {
  TStopValveTable table;
  table.TotalMm3 = CavityTotal(profile);
  if (tiltRangeDeg < 0 || tiltRangeDeg > MaxTiltRangeDeg)
    throw ESettingOutOfRange(TSetting::TiltRange, tiltRangeDeg, 0, MaxTiltRangeDeg);
  TTiltSetting setting;
  setting.GaugeRadiusMm = gaugeRadiusMm;
  CheckTiltSetting(profile, setting);
  if (!(stopHeightMm >= 0 && stopHeightMm <= profile.Height))
    throw ESettingOutOfRange(TSetting::StopHeight, stopHeightMm, 0, profile.Height);
  table.StopHeightMm = stopHeightMm;
  table.GaugeRadiusMm = gaugeRadiusMm;

  bool first = true;
  const TFloatGuard guard;
  for (int tilt = -tiltRangeDeg; tilt <= tiltRangeDeg; ++tilt) {
    TStopValveRow row;
    row.TiltDeg = tilt;
    for (std::size_t column = 0; column < StopValveTowardsDeg.size(); ++column) {
      const double toward = StopValveTowardsDeg[column];
      setting.TiltDeg = std::abs(tilt);
      setting.TowardDeg = tilt < 0 ? toward + 180 : toward;
      TStopValveCell& cell = row.Cells[column];
      cell.VolumeMm3 = TiltedVolumeAtLevel(profile, setting, stopHeightMm);
      cell.Percent = PercentOfTotal(cell.VolumeMm3, table.TotalMm3);
      const TStopValveCase here{tilt, toward, cell};
      if (first || cell.VolumeMm3 > table.Highest.Cell.VolumeMm3)
        table.Highest = here;
      if (first || cell.VolumeMm3 < table.Lowest.Cell.VolumeMm3)
        table.Lowest = here;
      first = false;
    }
    table.Rows.push_back(row);
  }
  guard.Check();
  return table;
}

} // namespace torotare
