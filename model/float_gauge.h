#pragma once

#include "model/errors.h"
#include "model/fill_level.h"
#include "model/profile.h"
#include "model/tilted_volume.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace torotare {

// A float on an arm, as a multivalve carries it. The pivot stands on the
// gauge's vertical (radius ρ_g, azimuth 0) at a height above the floor; the arm
// swings in the plane through the ring's tangent there that leans by the
// seat's angle β from the vertical, angle 0 pointing down that plane (straight
// down, along the tank's axis, on a 0° seat), positive angles toward the side
// where azimuths grow; the float's centre, at the arm's end, sits on the
// liquid's surface. A positive seat leans the arm's downward direction toward
// the outer wall, as a multivalve seated at 30° on the ring's inner side
// holds it: the float's centre at angle α is
//   x = ρ_g + L·cos α·sin β,  y = L·sin α,  z = P − L·cos α·cos β.
// The float is taken as its centre: the reach of the arm below is the reach of
// that point inside the cavity.
struct TFloatArm {
  double PivotMm = 0; // above z = 0 on the gauge's vertical
  double ArmMm = 0;   // pivot to the float's centre
  double SeatDeg = 0; // the swing plane's lean from the vertical: 0 and 30 are the common seats

  bool operator==(const TFloatArm&) const = default;
};

inline constexpr double MaxFloatSeatDeg = 45;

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
// and roof curves at the float's radius √(x² + y²), and the walls), from the
// first angle at or above 0 that is inside to the first one past it that is
// not, at most 180. The float rises with the liquid on the half-turn from the
// arm at its lowest to the arm at its highest, HangDeg and HangDeg + 180: on
// a level tank 0 and 180, on a tilted one where the tilted surface through
// the float's centre is lowest, tan HangDeg = tan θ·sin t / (cos β + tan θ·
// sin β·cos t). The swing is the part of both.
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
  // The shares of the total the float can show: at the lowest and the
  // highest angle of its swing, to 0.01 as the rows'.
  double LowestPercent = 0;
  double HighestPercent = 0;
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

// Raises as CheckTiltSetting, and ESettingOutOfRange for a seat outside
// −MaxFloatSeatDeg … MaxFloatSeatDeg, a pivot outside the cavity at the gauge,
// an arm of 0 or less or one that cannot reach inside the cavity at any angle
// (the range names the longest that can).
TFloatSwing FloatSwing(const TCavityProfile& profile, const TTiltSetting& setting, const TFloatArm& arm);

// The float's table. Raises as FloatSwing, and ESettingOutOfRange for a step
// outside MinFloatStepDeg … MaxFloatStepDeg or a sender's resistance outside
// 0 … MaxSenderOhms.
TFloatGauge FloatGauge(const TCavityProfile& profile, const TTiltSetting& setting, const TFloatArm& arm,
                       double stepDeg = DefaultFloatStepDeg, double fillLimitPercent = FillLimitPercent,
                       std::optional<TSenderOhms> sender = std::nullopt);

// The arm that makes a stop valve, closing when the arm reaches
// `stopAngleDeg`, close when the tank holds `sharePercent` of its total (the
// 80 % stop): on a seat and a pivot, the length with which the float's
// centre stands, at that angle, on the surface holding that share. By
// default the angle is the top of the arm's half-turn, where the float's
// rise ends. The gauge level h of that surface is the tank's (tilted, if
// so) level for the share, and h = P − L·(cos α·(cos β + tan θ·sin β·cos t)
// + sin α·tan θ·sin t) gives L.
struct TArmForShare {
  TFloatArm Arm;            // the pivot and seat asked for, with the arm found
  double StopAngleDeg = 0;
  double LevelMm = 0;       // the gauge level where the tank holds the share
  double FloatHeightMm = 0; // the float's centre there
  TFloatSwing Swing;        // of that arm: the stop lies within it
};

inline constexpr double DefaultStopAngleDeg = 180;

// No arm closes the stop at the share asked for; the message says why.
class EArmForShare : public Exception {
public:
  using Exception::Exception;
};


// Raises as FloatSwing for the pivot and the seat, ESettingOutOfRange for a
// share outside (0, 100) or a stop angle outside 0 … 180, and EArmForShare
// when no arm does it: the float at that angle would stand level with the
// pivot or on the wrong side of it, outside the cavity, or past the end of
// its swing.
TArmForShare ArmForShare(const TCavityProfile& profile, const TTiltSetting& setting, double pivotMm, double seatDeg,
                         double sharePercent, double stopAngleDeg = DefaultStopAngleDeg);

} // namespace torotare
