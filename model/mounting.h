#pragma once

#include "model/profile.h"
#include "model/tilted_volume.h"
#include "model/volume_curve.h"

#include <optional>

namespace torotare {

// The mounting as a user states it, once for one tank or for every model of
// a product line: the tilt, where the low side lies, and the gauge's radius,
// which may be left to each tank (the middle of its ring's width).
struct TMounting {
  double TiltDeg = 0;
  double TowardDeg = 0;
  std::optional<double> GaugeRadiusMm;

  bool operator==(const TMounting&) const = default;
};

// The setting of one tank so mounted. Raises as CheckTiltSetting: a gauge
// outside this tank's ring, a cavity that holds nothing.
TTiltSetting SettingOf(const TCavityProfile& profile, const TMounting& mounting);

// The tank's volume curve as mounted; the level tank's own (LevelCurve) with
// no mounting. Raises as SettingOf.
TVolumeCurve MountedCurve(const TCavityProfile& profile, const std::optional<TMounting>& mounting);

} // namespace torotare
