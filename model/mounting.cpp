#include "model/mounting.h"

namespace torotare {

TTiltSetting SettingOf(const TCavityProfile& profile, const TMounting& mounting) {
  TTiltSetting setting;
  setting.TiltDeg = mounting.TiltDeg;
  setting.TowardDeg = mounting.TowardDeg;
  setting.GaugeRadiusMm = mounting.GaugeRadiusMm ? *mounting.GaugeRadiusMm : MidWidthRadius(profile);
  CheckTiltSetting(profile, setting);
  return setting;
}

TVolumeCurve MountedCurve(const TCavityProfile& profile, const std::optional<TMounting>& mounting) {
  TVolumeCurve curve = LevelCurve(profile);
  if (mounting)
    curve.Mounting = SettingOf(profile, *mounting);
  return curve;
}

} // namespace torotare
