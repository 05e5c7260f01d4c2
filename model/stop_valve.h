#pragma once

#include "model/fill_level.h"
#include "model/profile.h"

#include <array>
#include <vector>

namespace torotare {

// Where the stop valve really stops. The valve closes when the liquid reaches
// a set height at the gauge; on a tilted tank that height holds more or less
// than it does on a level one, and the "real fill limit" table says how much,
// for each whole degree of tilt and three directions of the low side.

inline constexpr int MaxTiltRangeDeg = 30;

// The columns: the low side toward the gauge, a quarter turn from it (in the
// direction azimuths grow) and opposite it.
inline constexpr std::array<double, 3> StopValveTowardsDeg = {0, 90, 180};

struct TStopValveCell {
  double VolumeMm3 = 0;
  double Percent = 0; // of the total, rounded to 0.01
};

// One whole degree of tilt. A negative tilt leans the tank the other way: the
// low side at the column's direction + 180 degrees, so that −d under 0° is +d
// under 180°.
struct TStopValveRow {
  int TiltDeg = 0;
  std::array<TStopValveCell, StopValveTowardsDeg.size()> Cells;
};

struct TStopValveCase {
  int TiltDeg = 0;
  double TowardDeg = 0; // one of StopValveTowardsDeg
  TStopValveCell Cell;

  // The case as the tank leans: by |TiltDeg|, the low side toward TowardDeg,
  // or the opposite way for a negative tilt (0 to 360 degrees).
  int LeanDeg() const { return TiltDeg < 0 ? -TiltDeg : TiltDeg; }
  double LowSideDeg() const {
    if (TiltDeg >= 0)
      return TowardDeg;
    return TowardDeg + 180 >= 360 ? TowardDeg - 180 : TowardDeg + 180;
  }
};

struct TStopValveTable {
  double StopHeightMm = 0;
  double GaugeRadiusMm = 0;
  double TotalMm3 = 0;
  std::vector<TStopValveRow> Rows; // tilts −range … +range
  // The worst case: the most the tank holds when the valve closes, the
  // overfilling that the limit is there to prevent (the first such cell, in
  // the table's order, on a tie); and the least, the shortfall.
  TStopValveCase Highest;
  TStopValveCase Lowest;
};

// The stop height of a level tank: the level at which it holds
// `fillLimitPercent` of its total, rounded to 0.01 mm as the program shows it
// (150.62 mm on the default tank). Raises as FillLevelAtPercent.
double DefaultStopHeight(const TCavityProfile& profile, double fillLimitPercent = FillLimitPercent);

// Raises EEmptyCavity for a cavity that holds nothing, and ESettingOutOfRange
// for a range of tilts outside 0 … MaxTiltRangeDeg, a gauge outside the ring
// or a stop height outside 0 … the cavity's height.
TStopValveTable StopValveTable(const TCavityProfile& profile, double gaugeRadiusMm, double stopHeightMm,
                               int tiltRangeDeg);

} // namespace torotare
