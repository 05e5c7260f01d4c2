#pragma once

#include "model/fill_level.h"
#include "model/profile.h"
#include "model/tilted_volume.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace torotare {

// A float on an arm, as a multivalve carries it. The pivot stands on the
// gauge's vertical (radius ρ_g, azimuth 0) at a height above the floor; the arm
// swings in the vertical plane tangent to the ring there, angle 0 straight
// down (along the tank's axis), positive angles toward the side where azimuths
// grow; the float's centre, at the arm's end, sits on the liquid's surface.
// The float is taken as its centre: the reach of the arm below is the reach of
// that point inside the cavity.
struct TFloatArm {
  double PivotMm = 0; // above z = 0 on the gauge's vertical
  double ArmMm = 0;   // pivot to the float's centre
};

inline constexpr double DefaultFloatStepDeg = 5;
inline constexpr double MinFloatStepDeg = 0.01;
inline constexpr double MaxFloatStepDeg = 180;
inline constexpr double MaxSenderOhms = 1e6;

// A resistive sender, linear in the arm's angle across the float's swing.
struct TSenderOhms {
  double AtLowest = 0;
  double AtHighest = 0;
};

// The angles, in degrees, between which the float moves. The reach is where
// its centre stays inside the cavity's outline in the arm's plane (the floor
// and roof curves at the radius √(ρ_g² + (arm·sin α)²), and the outer wall),
// from the first angle at or above 0 that is inside to the first one past it
// that is not, at most 180. On a tilted tank the float moves on the half-turn
// from the arm hanging plumb to the arm standing plumb, HangDeg and
// HangDeg + 180 with tan HangDeg = tan θ·sin t; there the float rises with the
// liquid. The swing is the part of both.
struct TFloatSwing {
  double ReachLowestDeg = 0;
  double ReachHighestDeg = 0;
  double HangDeg = 0;
  double LowestDeg = 0;
  double HighestDeg = 0;
};

struct TFloatRow {
  double AngleDeg = 0;
  // Where the float's centre stands, in tank coordinates.
  double FloatHeightMm = 0;
  double FloatRadiusMm = 0;
  double FloatAzimuthDeg = 0;
  // The gauge's level with the surface through the float's centre.
  double GaugeLevelMm = 0;
  double VolumeMm3 = 0;
  std::int64_t Millilitres = 0; // as the tare table rounds them
  double Litres = 0;
  double Percent = 0; // of the total, rounded to 0.01
  std::optional<double> Ohms;
};

// Where the dial's needle stands when the tank holds a share of its total.
// Floating is false when the float cannot follow the liquid there: it lies at
// an end of its swing (on the floor, against its stop, or pressed to the roof),
// and the angle is that end.
struct TDialMark {
  double SharePercent = 0;
  double AngleDeg = 0;
  bool Floating = false;
};

struct TFloatGauge {
  TFloatSwing Swing;
  double TotalMm3 = 0;
  // The lowest angle of the swing, the multiples of the step between, the
  // highest angle.
  std::vector<TFloatRow> Rows;
  // 0, 25, 50, 75 and 100 %, then the fill limit.
  std::vector<TDialMark> Marks;
};

// A float gauge as fitted on a tank, and its table: what the command line
// prints, a certificate's pages and the dial show.
struct TFittedFloatGauge {
  TTiltSetting Setting; // the gauge's place, and the tank's tilt (0: level)
  TFloatArm Arm;
  double StepDeg = DefaultFloatStepDeg;
  std::optional<TSenderOhms> Sender;
  TFloatGauge Gauge;
};

// Raises as CheckTiltSetting, and ESettingOutOfRange for a pivot outside the
// cavity at the gauge, an arm of 0 or less or one that cannot reach inside
// the cavity at any angle (the range names the longest that can).
TFloatSwing FloatSwing(const TCavityProfile& profile, const TTiltSetting& setting, const TFloatArm& arm);

// The float's table. Raises as FloatSwing, and ESettingOutOfRange for a step
// outside MinFloatStepDeg … MaxFloatStepDeg or a sender's resistance outside
// 0 … MaxSenderOhms.
TFloatGauge FloatGauge(const TCavityProfile& profile, const TTiltSetting& setting, const TFloatArm& arm,
                       double stepDeg = DefaultFloatStepDeg, double fillLimitPercent = FillLimitPercent,
                       std::optional<TSenderOhms> sender = std::nullopt);

} // namespace torotare
