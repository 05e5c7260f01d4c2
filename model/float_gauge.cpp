#include "model/float_gauge.h"

#include "model/angles.h"
#include "model/float_guard.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/level_for_volume.h"
#include "model/setting_errors.h"
#include "model/tare_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torotare {

namespace {

constexpr double Pi = std::numbers::pi;

// Angles sampled across the half-turn to find where the float's centre
// enters and leaves the cavity; bisection then finds each crossing.
constexpr int ReachSamples = 18'000;

// The floor's height at radius ρ (ring's inside, InnerRadius … OuterRadius):
// the lower corner ellipses, flat between them.
double FloorAt(const TCavityProfile& p, double rho) {
  const double c = p.OuterCornerHeight;
  const double outerStart = p.OuterRadius - p.OuterCornerWidth, innerEnd = p.InnerRadius + p.InnerCornerWidth;
  double u = 0;
  if (p.OuterCornerWidth > 0 && rho > outerStart)
    u = (rho - outerStart) / p.OuterCornerWidth;
  else if (p.InnerCornerWidth > 0 && rho < innerEnd)
    u = (innerEnd - rho) / p.InnerCornerWidth;
  u = std::min(u, 1.0);
  return c - c * std::sqrt(1 - u * u);
}

// The seat's lean: the arm's downward direction in its plane is
// (sin β, 0, −cos β).
struct TSeat {
  double Sin = 0;
  double Cos = 1;
};

TSeat SeatOf(double seatDeg) { return seatDeg == 0 ? TSeat{} : TSeat{SinDeg(seatDeg), CosDeg(seatDeg)}; }

// A point of the arm's plane, `along` down the plane's downward direction
// from the pivot and `sideways` along the tangent, in tank coordinates (x
// from the axis through the gauge).
struct TPlanePoint {
  double X;
  double Y;
  double Z;
};

TPlanePoint InPlane(double gaugeRadius, double pivot, TSeat seat, double along, double sideways) {
  return {gaugeRadius + along * seat.Sin, sideways, pivot - along * seat.Cos};
}

// The distance of a point to the cavity's outline, positive inside: the
// walls, the floor and the roof at its radius.
double MarginAt(const TCavityProfile& profile, TPlanePoint point) {
  const double rho = std::hypot(point.X, point.Y);
  const double wall = profile.OuterRadius - rho;
  if (wall < 0)
    return wall;
  const double floor = FloorAt(profile, rho);
  return std::min({wall, rho - profile.InnerRadius, point.Z - floor, profile.Height - floor - point.Z});
}

// The pivot and arm in the arm's plane, with the distance of the float's
// centre at an angle to the cavity's outline there: positive inside.
struct TArmPlane {
  const TCavityProfile& Profile;
  double GaugeRadius;
  TFloatArm Arm;
  TSeat Seat;

  TPlanePoint Centre(double angle) const {
    return InPlane(GaugeRadius, Arm.PivotMm, Seat, Arm.ArmMm * std::cos(angle), Arm.ArmMm * std::sin(angle));
  }

  double Margin(double angle) const { return MarginAt(Profile, Centre(angle)); }
};

// The angle in [lo, hi] where the margin changes sign, `insideAtHi` saying on
// which side the inside is.
double Crossing(const TArmPlane& plane, double lo, double hi, bool insideAtHi) {
  for (int i = 0; i < 60; ++i) {
    const double mid = lo + (hi - lo) / 2;
    if ((plane.Margin(mid) >= 0) == insideAtHi)
      hi = mid;
    else
      lo = mid;
  }
  return insideAtHi ? hi : lo;
}

// The farthest the float's centre could be from the pivot and still be in the
// cavity on the arm's side of the plane: the farthest point of the outline.
double LongestArm(const TCavityProfile& p, double gaugeRadius, double pivot, TSeat seat) {
  constexpr int samples = 4000;
  double longest = 0;
  if (seat.Sin == 0) {
    // The vertical plane: the floor and the roof straight above and below
    // each sideways offset.
    const double reach = std::sqrt(std::max(0.0, p.OuterRadius * p.OuterRadius - gaugeRadius * gaugeRadius));
    for (int i = 0; i <= samples; ++i) {
      const double y = reach * i / samples;
      const double floor = FloorAt(p, std::min(std::hypot(gaugeRadius, y), p.OuterRadius));
      longest = std::max({longest, std::hypot(y, pivot - floor), std::hypot(y, p.Height - floor - pivot)});
    }
    return longest;
  }
  // A leaning plane: along each direction of the arm's half-plane, the last
  // distance still inside, by steps and then halving.
  const double far = 2 * std::hypot(2 * p.OuterRadius, p.Height);
  constexpr int steps = 400;
  for (int i = 0; i <= samples; ++i) {
    const double angle = Pi * i / samples, down = std::cos(angle), side = std::sin(angle);
    auto inside = [&](double r) { return MarginAt(p, InPlane(gaugeRadius, pivot, seat, r * down, r * side)) >= 0; };
    double last = -1;
    for (int k = steps; k >= 1 && last < 0; --k)
      if (inside(far * k / steps))
        last = far * k / steps;
    if (last < 0)
      continue;
    double out = std::min(far, last + far / steps);
    for (int halving = 0; halving < 50 && !inside(out); ++halving) {
      const double middle = (last + out) / 2;
      (inside(middle) ? last : out) = middle;
    }
    longest = std::max(longest, last);
  }
  return longest;
}

// The tilted surface through the float's centre meets the gauge's vertical
// at h = P − L·(a·cos α + b·sin α), with a = cos β + tan θ·sin β·cos t and
// b = tan θ·sin t.
struct TRise {
  double A = 1;
  double B = 0;
};

TRise RiseOf(const TTiltSetting& setting, TSeat seat) {
  const double T = TanDeg(setting.TiltDeg);
  TRise rise;
  rise.B = T * SinDeg(setting.TowardDeg);
  if (seat.Sin != 0)
    rise.A = seat.Cos + T * seat.Sin * CosDeg(setting.TowardDeg);
  return rise;
}

// A computed bound rounded inward to 0.01 for a message: every value inside
// the range it names is accepted.
double DownToHundredth(double x) { return std::floor(x * 100) / 100; }
double UpToHundredth(double x) { return std::ceil(x * 100) / 100; }

} // namespace

TFloatSwing FloatSwing(const TCavityProfile& profile, const TTiltSetting& setting, const TFloatArm& arm) {
  CheckTiltSetting(profile, setting);
  if (!(arm.SeatDeg >= -MaxFloatSeatDeg && arm.SeatDeg <= MaxFloatSeatDeg))
    throw ESettingOutOfRange(TSetting::FloatSeat, arm.SeatDeg, -MaxFloatSeatDeg, MaxFloatSeatDeg);
  const double floor = FloorAt(profile, setting.GaugeRadiusMm), roof = profile.Height - floor;
  if (!(arm.PivotMm >= floor && arm.PivotMm <= roof))
    throw ESettingOutOfRange(TSetting::FloatPivot, arm.PivotMm, UpToHundredth(floor), DownToHundredth(roof));
  const TSeat seat = SeatOf(arm.SeatDeg);
  const TArmPlane plane{profile, setting.GaugeRadiusMm, arm, seat};
  const auto tooLong = [&] {
    return ESettingOutOfRange(TSetting::FloatArm, arm.ArmMm, 0,
                              DownToHundredth(LongestArm(profile, setting.GaugeRadiusMm, arm.PivotMm, seat)), true);
  };
  if (!(arm.ArmMm > 0 && std::isfinite(arm.ArmMm)))
    throw tooLong();

  const auto sample = [](int i) { return Pi * i / ReachSamples; };
  int first = 0;
  while (first <= ReachSamples && plane.Margin(sample(first)) < 0)
    ++first;
  if (first > ReachSamples)
    throw tooLong();
  const double lowest = first == 0 ? 0 : Crossing(plane, sample(first - 1), sample(first), true);
  int last = first;
  while (last < ReachSamples && plane.Margin(sample(last + 1)) >= 0)
    ++last;
  const double highest = last == ReachSamples ? Pi : Crossing(plane, sample(last), sample(last + 1), false);

  TFloatSwing swing;
  swing.ReachLowestDeg = DegreesOf(lowest);
  swing.ReachHighestDeg = DegreesOf(highest);
  // + 0.0: a level tank gauged toward 270° hangs at 0, not at −0.
  const TRise rise = RiseOf(setting, seat);
  const double hang = std::atan(rise.B / rise.A) + 0.0;
  swing.HangDeg = DegreesOf(hang);
  const double from = std::clamp(hang, lowest, highest);
  swing.LowestDeg = DegreesOf(from);
  swing.HighestDeg = DegreesOf(std::clamp(hang + Pi, from, highest));
  return swing;
}

TFloatGauge FloatGauge(const TCavityProfile& profile, const TTiltSetting& setting, const TFloatArm& arm,
                       double stepDeg, double fillLimitPercent, std::optional<TSenderOhms> sender) {
  TFloatGauge gauge;
  gauge.Swing = FloatSwing(profile, setting, arm);
  if (!(stepDeg >= MinFloatStepDeg && stepDeg <= MaxFloatStepDeg))
    throw ESettingOutOfRange(TSetting::FloatStep, stepDeg, MinFloatStepDeg, MaxFloatStepDeg);
  if (sender) {
    for (double ohms : {sender->AtLowest, sender->AtHighest})
      if (!(ohms >= 0 && ohms <= MaxSenderOhms))
        throw ESettingOutOfRange(TSetting::SenderOhms, ohms, 0, MaxSenderOhms);
  }
  if (!(fillLimitPercent >= 0 && fillLimitPercent <= 100))
    throw EVolumeOutOfRange("The percentage must be from 0 to 100");
  gauge.TotalMm3 = CavityTotal(profile);

  const double T = TanDeg(setting.TiltDeg), sideways = SinDeg(setting.TowardDeg);
  const double lowest = gauge.Swing.LowestDeg, highest = gauge.Swing.HighestDeg;
  const TSeat seat = SeatOf(arm.SeatDeg);
  const TFloatGuard guard;
  const auto rowAt = [&](double angleDeg) {
    TFloatRow row;
    row.AngleDeg = angleDeg;
    const double angle = RadiansOf(angleDeg);
    const double along = arm.ArmMm * std::cos(angle), y = arm.ArmMm * std::sin(angle);
    const double outward = along * seat.Sin, x = setting.GaugeRadiusMm + outward;
    row.FloatHeightMm = arm.PivotMm - along * seat.Cos;
    row.FloatRadiusMm = std::hypot(x, y);
    row.FloatAzimuthDeg = DegreesOf(std::atan2(y, x));
    // The surface z = h + T·(x·cos t + y·sin t − ρ_g·cos t) through the
    // float's centre: h = z_f − T·y·sin t − T·(x − ρ_g)·cos t.
    row.GaugeLevelMm = row.FloatHeightMm - T * y * sideways;
    if (outward != 0)
      row.GaugeLevelMm -= T * outward * CosDeg(setting.TowardDeg);
    row.VolumeMm3 = TiltedVolumeAtLevel(profile, setting, row.GaugeLevelMm);
    row.Millilitres = MillilitresOf(row.VolumeMm3);
    row.Litres = LitresOf(row.Millilitres);
    row.Percent = PercentOfTotal(row.VolumeMm3, gauge.TotalMm3);
    if (sender) {
      const double share = highest > lowest ? (angleDeg - lowest) / (highest - lowest) : 0;
      row.Ohms = sender->AtLowest + (sender->AtHighest - sender->AtLowest) * share;
    }
    return row;
  };
  gauge.Rows.push_back(rowAt(lowest));
  // Multiples of the step strictly inside the swing; one within a hair of an
  // end is that end.
  const double hair = 1e-9;
  for (double k = std::floor(lowest / stepDeg) + 1;; ++k) {
    const double angle = k * stepDeg;
    if (angle >= highest - hair)
      break;
    if (angle > lowest + hair)
      gauge.Rows.push_back(rowAt(angle));
  }
  if (highest > lowest)
    gauge.Rows.push_back(rowAt(highest));
  gauge.LowestPercent = gauge.Rows.front().Percent;
  gauge.HighestPercent = gauge.Rows.back().Percent;

  // The needle's angle for a share: the gauge level holding it, then the
  // angle putting the float's centre on that surface. With RiseOf's a and b,
  // h = P − L·(a·cos α + b·sin α) = P − L·√(a² + b²)·cos(α − atan(b/a)),
  // solved on the rising half-turn α − atan(b/a) ∈ [0, π].
  const TRise rise = RiseOf(setting, seat);
  const double hang = std::atan(rise.B / rise.A) + 0.0;
  for (double share : {0.0, 25.0, 50.0, 75.0, 100.0, fillLimitPercent}) {
    const double volume = share == 100 ? gauge.TotalMm3 : gauge.TotalMm3 * share / 100;
    const double level = TiltedLevelForVolume(profile, setting, volume);
    const double cosine = (arm.PivotMm - level) / (arm.ArmMm * std::sqrt(rise.A * rise.A + rise.B * rise.B));
    TDialMark mark;
    mark.SharePercent = share;
    if (cosine > 1) {
      mark.AngleDeg = lowest;
    } else if (cosine < -1) {
      mark.AngleDeg = highest;
    } else {
      const double angle = DegreesOf(hang + std::acos(cosine));
      mark.AngleDeg = std::clamp(angle, lowest, highest);
      mark.Floating = angle >= lowest && angle <= highest;
    }
    gauge.Marks.push_back(mark);
  }
  guard.Check();
  return gauge;
}

TArmForShare ArmForShare(const TCavityProfile& profile, const TTiltSetting& setting, double pivotMm, double seatDeg,
                         double sharePercent, double stopAngleDeg) {
  // The pivot and the seat are checked with an arm that fits anywhere.
  (void)FloatSwing(profile, setting, {pivotMm, 1e-3, seatDeg});
  if (!(sharePercent > 0 && sharePercent < 100))
    throw ESettingOutOfRange(TSetting::StopShare, sharePercent, 0, 100);
  if (!(stopAngleDeg >= 0 && stopAngleDeg <= 180))
    throw ESettingOutOfRange(TSetting::StopAngle, stopAngleDeg, 0, 180);
  const TSeat seat = SeatOf(seatDeg);
  const TRise rise = RiseOf(setting, seat);
  TArmForShare answer;
  answer.StopAngleDeg = stopAngleDeg;
  answer.LevelMm = TiltedLevelForVolume(profile, setting, CavityTotal(profile) * sharePercent / 100);
  const double angle = RadiansOf(stopAngleDeg);
  // The float's drop below the pivot's height per mm of arm, at the stop.
  const double drop = rise.A * std::cos(angle) + rise.B * std::sin(angle);
  const double arm = (pivotMm - answer.LevelMm) / drop;
  if (!(std::fabs(drop) > 1e-9) || !(arm > 0) || !std::isfinite(arm))
    throw EArmForShare("No arm makes the stop close at that share: at " + FloatToStr(stopAngleDeg, ".") +
                       " degrees the float stands " +
                       (std::fabs(drop) > 1e-9 ? std::string(drop > 0 ? "below" : "above")
                                               : std::string("level with")) +
                       " the pivot, and the surface of that share " +
                       (pivotMm > answer.LevelMm ? "below" : "above") + " it; choose another pivot height");
  answer.Arm = {pivotMm, arm, seatDeg};
  answer.FloatHeightMm = pivotMm - arm * std::cos(angle) * seat.Cos;
  try {
    answer.Swing = FloatSwing(profile, setting, answer.Arm);
  } catch (const ESettingOutOfRange&) {
    throw EArmForShare("The arm that would close the stop at that share, " + FloatToStr(RoundToHundredth(arm), ".") +
                       " mm, reaches nowhere inside the cavity");
  }
  const double hair = 1e-9;
  if (stopAngleDeg < answer.Swing.LowestDeg - hair || stopAngleDeg > answer.Swing.HighestDeg + hair)
    throw EArmForShare("The arm that would close the stop at that share, " + FloatToStr(RoundToHundredth(arm), ".") +
                       " mm, swings only from " + FloatToStr(RoundToHundredth(answer.Swing.LowestDeg), ".") +
                       " to " + FloatToStr(RoundToHundredth(answer.Swing.HighestDeg), ".") +
                       " degrees in the cavity: its float cannot reach the stop");
  return answer;
}

} // namespace torotare
