#include "model/float_gauge.h"

#include "model/angles.h"
#include "model/float_guard.h"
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

// The pivot and arm in the arm's plane, with the distance of a point to the
// cavity's outline there: positive inside.
struct TArmPlane {
  const TCavityProfile& Profile;
  double GaugeRadius;
  TFloatArm Arm;

  double Margin(double angle) const {
    const double sideways = Arm.ArmMm * std::sin(angle);
    const double rho = std::hypot(GaugeRadius, sideways), z = Arm.PivotMm - Arm.ArmMm * std::cos(angle);
    const double wall = Profile.OuterRadius - rho;
    if (wall < 0)
      return wall;
    const double floor = FloorAt(Profile, rho);
    return std::min({wall, z - floor, Profile.Height - floor - z});
  }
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
double LongestArm(const TCavityProfile& p, double gaugeRadius, double pivot) {
  const double reach = std::sqrt(std::max(0.0, p.OuterRadius * p.OuterRadius - gaugeRadius * gaugeRadius));
  double longest = 0;
  constexpr int samples = 4000;
  for (int i = 0; i <= samples; ++i) {
    const double y = reach * i / samples;
    const double floor = FloorAt(p, std::min(std::hypot(gaugeRadius, y), p.OuterRadius));
    longest = std::max({longest, std::hypot(y, pivot - floor), std::hypot(y, p.Height - floor - pivot)});
  }
  return longest;
}

// A computed bound rounded inward to 0.01 for a message: every value inside
// the range it names is accepted.
double DownToHundredth(double x) { return std::floor(x * 100) / 100; }
double UpToHundredth(double x) { return std::ceil(x * 100) / 100; }

} // namespace

TFloatSwing FloatSwing(const TCavityProfile& profile, const TTiltSetting& setting, const TFloatArm& arm) {
  CheckTiltSetting(profile, setting);
  const double floor = FloorAt(profile, setting.GaugeRadiusMm), roof = profile.Height - floor;
  if (!(arm.PivotMm >= floor && arm.PivotMm <= roof))
    throw ESettingOutOfRange(TSetting::FloatPivot, arm.PivotMm, UpToHundredth(floor), DownToHundredth(roof));
  const TArmPlane plane{profile, setting.GaugeRadiusMm, arm};
  const auto tooLong = [&] {
    return ESettingOutOfRange(TSetting::FloatArm, arm.ArmMm, 0,
                              DownToHundredth(LongestArm(profile, setting.GaugeRadiusMm, arm.PivotMm)), true);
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
  const double hang = std::atan(TanDeg(setting.TiltDeg) * SinDeg(setting.TowardDeg)) + 0.0;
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
  const TFloatGuard guard;
  const auto rowAt = [&](double angleDeg) {
    TFloatRow row;
    row.AngleDeg = angleDeg;
    const double angle = RadiansOf(angleDeg);
    const double y = arm.ArmMm * std::sin(angle);
    row.FloatHeightMm = arm.PivotMm - arm.ArmMm * std::cos(angle);
    row.FloatRadiusMm = std::hypot(setting.GaugeRadiusMm, y);
    row.FloatAzimuthDeg = DegreesOf(std::atan2(y, setting.GaugeRadiusMm));
    // The surface z = h + T·(x·cos t + y·sin t − ρ_g·cos t) through the
    // float's centre (x = ρ_g): h = z_f − T·y·sin t.
    row.GaugeLevelMm = row.FloatHeightMm - T * y * sideways;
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

  // The needle's angle for a share: the gauge level holding it, then the
  // angle putting the float's centre on that surface. With k = T·sin t,
  // h = P − L·(cos α + k·sin α) = P − L·√(1 + k²)·cos(α − atan k), solved on
  // the rising half-turn α − atan k ∈ [0, π].
  const double k = T * sideways, hang = std::atan(k) + 0.0;
  for (double share : {0.0, 25.0, 50.0, 75.0, 100.0, fillLimitPercent}) {
    const double volume = share == 100 ? gauge.TotalMm3 : gauge.TotalMm3 * share / 100;
    const double level = TiltedLevelForVolume(profile, setting, volume);
    const double cosine = (arm.PivotMm - level) / (arm.ArmMm * std::sqrt(1 + k * k));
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

} // namespace torotare
