#include "model/float_gauge.h"
#include "model/level_for_volume.h"
#include "model/setting_errors.h"
#include "model/volume.h"
#include "model_fixtures.h"
#include "tilt_reference.h"
#include "tests/model/level_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torotare {
namespace {

using testing::ProfileWith;
using testing::Radians;
using testing::ReferenceFloor;
using testing::ReferencePi;
using testing::ReferenceRoof;
using testing::ReferenceTiltedVolume;
using testing::ReferenceToleranceMm3;

constexpr double Degrees(double radians) { return radians * 180 / ReferencePi; }

TTiltSetting Setting(double tiltDeg, double towardDeg, double gaugeRadiusMm) {
  TTiltSetting setting;
  setting.TiltDeg = tiltDeg;
  setting.TowardDeg = towardDeg;
  setting.GaugeRadiusMm = gaugeRadiusMm;
  return setting;
}

// The float's centre inside the cavity, from the outline in the arm's plane:
// at the radius √(ρ_g² + (L·sin α)²), between the floor and the roof, inside
// the outer wall.
bool Inside(const TCavityProfile& p, double gaugeRadius, const TFloatArm& arm, double angle) {
  const double rho = std::hypot(gaugeRadius, arm.ArmMm * std::sin(angle));
  const double z = arm.PivotMm - arm.ArmMm * std::cos(angle);
  return rho <= p.OuterRadius && z >= ReferenceFloor(p, rho) && z <= ReferenceRoof(p, rho);
}

TEST(FloatGauge, ReachFollowsTheOutlineInTheArmsPlane) {
  const TCavityProfile p = ProfileWith(77, 80);
  const struct {
    const char* Name;
    double GaugeRadius;
    TFloatArm Arm;
  } cases[] = {
      {"the whole half-turn", 190, {98.5, 95}},
      {"from the floor to the roof", 190, {98.5, 130}},
      {"a low pivot, from the floor", 120, {30, 60}},
      {"stopped by the outer wall's corner", 190, {98.5, 230}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A walk in steps of 1e-5 rad: the first inside angle and the last of the
    // run that follows it.
    const int steps = 314'160;
    int first = -1, last = -1;
    for (int i = 0; i <= steps; ++i) {
      const bool inside = Inside(p, c.GaugeRadius, c.Arm, ReferencePi * i / steps);
      if (inside && first < 0)
        first = i;
      if (first >= 0) {
        if (!inside)
          break;
        last = i;
      }
    }
    ASSERT_GE(first, 0);
    const TFloatSwing swing = FloatSwing(p, Setting(0, 0, c.GaugeRadius), c.Arm);
    EXPECT_NEAR(swing.ReachLowestDeg, Degrees(ReferencePi * first / steps), 1e-3);
    EXPECT_NEAR(swing.ReachHighestDeg, Degrees(ReferencePi * last / steps), 1e-3);
    EXPECT_EQ(swing.LowestDeg, swing.ReachLowestDeg);
    EXPECT_EQ(swing.HighestDeg, swing.ReachHighestDeg);
  }
}

// The pivot at 98.5 mm with a 95 mm arm shows 11.8 % of the volume at a
// quarter of its swing, where the table by height says 21.6 % at a quarter of
// the height; level, each row holds VolumeAtLevel at the float's height.
TEST(FloatGauge, LevelTankRowsHoldTheVolumeAtTheFloatsHeight) {
  const TCavityProfile p = ProfileWith(77, 80);
  const TFloatArm arm{98.5, 95};
  const TFloatGauge gauge = FloatGauge(p, Setting(0, 0, 190), arm);
  ASSERT_EQ(gauge.Rows.size(), 37u); // 0, 5, … 180
  for (std::size_t i = 0; i < gauge.Rows.size(); ++i) {
    const TFloatRow& row = gauge.Rows[i];
    SCOPED_TRACE(row.AngleDeg);
    EXPECT_EQ(row.AngleDeg, 5.0 * static_cast<double>(i));
    EXPECT_NEAR(row.FloatHeightMm, 98.5 - 95 * std::cos(Radians(row.AngleDeg)), 1e-12);
    EXPECT_EQ(row.GaugeLevelMm, row.FloatHeightMm);
    EXPECT_EQ(row.VolumeMm3, VolumeAtLevel(p, row.FloatHeightMm));
    EXPECT_FALSE(row.Ohms);
  }
  const double quarter = gauge.Swing.LowestDeg + (gauge.Swing.HighestDeg - gauge.Swing.LowestDeg) / 4;
  ASSERT_EQ(gauge.Rows[9].AngleDeg, quarter);
  EXPECT_NEAR(gauge.Rows[9].Percent, 11.8, 0.05);
  EXPECT_NEAR(100 * VolumeAtLevel(p, p.Height / 4) / gauge.TotalMm3, 21.6, 0.05);
}

TEST(FloatGauge, DialMarksStandWhereTheFloatHoldsTheirShare) {
  const TCavityProfile p = ProfileWith(77, 80);
  const TFloatArm arm{98.5, 95};
  for (const TTiltSetting& s : {Setting(0, 0, 190), Setting(10, 90, 190), Setting(6, 200, 190)}) {
    const TFloatGauge gauge = FloatGauge(p, s, arm);
    ASSERT_EQ(gauge.Marks.size(), 6u);
    const double T = std::tan(Radians(s.TiltDeg)), sideways = std::sin(Radians(s.TowardDeg));
    for (const TDialMark& mark : gauge.Marks) {
      SCOPED_TRACE(::testing::Message() << "tilt " << s.TiltDeg << " toward " << s.TowardDeg << ", share "
                                        << mark.SharePercent);
      const double angle = Radians(mark.AngleDeg);
      const double level = arm.PivotMm - arm.ArmMm * std::cos(angle) - T * arm.ArmMm * std::sin(angle) * sideways;
      const double share = 100 * TiltedVolumeAtLevel(p, s, level) / gauge.TotalMm3;
      if (mark.SharePercent == 0 || mark.SharePercent == 100) {
        // Empty, the float lies at the low end of its swing; full, the arm has
        // topped out below the roof with some litres still to come.
        EXPECT_FALSE(mark.Floating);
        EXPECT_EQ(mark.AngleDeg, mark.SharePercent == 0 ? gauge.Swing.LowestDeg : gauge.Swing.HighestDeg);
        EXPECT_NE(share, mark.SharePercent);
      } else {
        EXPECT_TRUE(mark.Floating);
        EXPECT_NEAR(share, mark.SharePercent, 1e-6);
      }
    }
    EXPECT_EQ(gauge.Marks[5].SharePercent, 80);
  }
}

// On a tilted tank the float's centre sits on the tilted surface, the arm
// rising from where it hangs plumb; the volumes are those of an independent
// integral with that surface.
TEST(FloatGauge, TiltedFloatSitsOnTheTiltedSurface) {
  const TCavityProfile p = ProfileWith(77, 80);
  const TFloatArm arm{98.5, 95};
  const TTiltSetting s = Setting(10, 90, 190);
  const TFloatGauge gauge = FloatGauge(p, s, arm, 5, 80, TSenderOhms{240, 33});
  // The arm swings across the low side's direction, so it hangs 10° over.
  EXPECT_NEAR(gauge.Swing.HangDeg, 10, 1e-12);
  EXPECT_NEAR(gauge.Swing.LowestDeg, 10, 1e-12);
  EXPECT_EQ(gauge.Swing.HighestDeg, 180);
  ASSERT_EQ(gauge.Rows.size(), 35u); // 10, 15, … 180
  const double T = std::tan(Radians(10));
  double previous = -1;
  for (const TFloatRow& row : gauge.Rows) {
    SCOPED_TRACE(row.AngleDeg);
    const double y = arm.ArmMm * std::sin(Radians(row.AngleDeg));
    EXPECT_NEAR(row.FloatRadiusMm, std::hypot(190, y), 1e-9);
    EXPECT_NEAR(row.FloatAzimuthDeg, Degrees(std::atan2(y, 190)), 1e-9);
    // The surface z = h + tan θ·(x·cos t + y·sin t − ρ_g·cos t) at the float's
    // centre (x = ρ_g, y), t = 90°.
    EXPECT_NEAR(row.GaugeLevelMm + T * y, row.FloatHeightMm, 1e-9);
    EXPECT_GE(row.VolumeMm3, previous);
    previous = row.VolumeMm3;
    EXPECT_NEAR(*row.Ohms, 240 + (33 - 240) * (row.AngleDeg - 10) / 170, 1e-9);
  }
  for (std::size_t i : {1u, 12u, 30u}) {
    const TFloatRow& row = gauge.Rows[i];
    SCOPED_TRACE(row.AngleDeg);
    EXPECT_NEAR(row.VolumeMm3, ReferenceTiltedVolume(p, 10, 90, 190, row.GaugeLevelMm), ReferenceToleranceMm3);
  }
}

TEST(FloatGauge, StepRowsBetweenTheSwingsEnds) {
  const TCavityProfile p = ProfileWith(77, 80);
  const TFloatGauge gauge = FloatGauge(p, Setting(0, 0, 190), TFloatArm{98.5, 130}, 20);
  const TFloatSwing& swing = gauge.Swing;
  ASSERT_GT(swing.LowestDeg, 0);
  ASSERT_LT(swing.HighestDeg, 180);
  ASSERT_GE(gauge.Rows.size(), 3u);
  EXPECT_EQ(gauge.Rows.front().AngleDeg, swing.LowestDeg);
  EXPECT_EQ(gauge.Rows.back().AngleDeg, swing.HighestDeg);
  for (std::size_t i = 1; i + 1 < gauge.Rows.size(); ++i)
    EXPECT_EQ(std::fmod(gauge.Rows[i].AngleDeg, 20), 0);
}

TEST(FloatGauge, RefusesSettingsOutOfRange) {
  const TCavityProfile p = ProfileWith(77, 80);
  const double floor = ReferenceFloor(p, 190), roof = ReferenceRoof(p, 190);
  // The farthest point of the outline in the arm's plane from a pivot at 98.5 mm.
  double longest = 0;
  const double reach = std::sqrt(p.OuterRadius * p.OuterRadius - 190.0 * 190.0);
  for (int i = 0; i <= 100'000; ++i) {
    const double y = reach * i / 100'000, rho = std::hypot(190, y);
    longest = std::max({longest, std::hypot(y, 98.5 - ReferenceFloor(p, rho)), std::hypot(y, ReferenceRoof(p, rho) - 98.5)});
  }

  const struct {
    const char* Name;
    TTiltSetting Setting;
    TFloatArm Arm;
    double StepDeg;
    TSenderOhms Sender;
    TSetting Blamed;
    double Minimum, Maximum;
  } cases[] = {
      {"pivot under the floor", Setting(0, 0, 190), {0.5, 50}, 5, {0, 90}, TSetting::FloatPivot, floor, roof},
      {"pivot over the roof", Setting(0, 0, 190), {196.5, 50}, 5, {0, 90}, TSetting::FloatPivot, floor, roof},
      {"no arm", Setting(0, 0, 190), {98.5, 0}, 5, {0, 90}, TSetting::FloatArm, 0, longest},
      {"an arm that reaches nowhere inside", Setting(0, 0, 190), {98.5, 400}, 5, {0, 90}, TSetting::FloatArm, 0,
       longest},
      {"no step", Setting(0, 0, 190), {98.5, 95}, 0, {0, 90}, TSetting::FloatStep, 0.01, 180},
      {"a negative resistance", Setting(0, 0, 190), {98.5, 95}, 5, {-1, 90}, TSetting::SenderOhms, 0, 1e6},
      {"too steep", Setting(31, 0, 190), {98.5, 95}, 5, {0, 90}, TSetting::Tilt, 0, 30},
      {"gauge outside the ring", Setting(5, 0, 300), {98.5, 95}, 5, {0, 90}, TSetting::GaugeRadius, 82.5, 297.5},
      {"a seat past 45 degrees", Setting(0, 0, 190), {98.5, 95, 46}, 5, {0, 90}, TSetting::FloatSeat, -45, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      FloatGauge(p, c.Setting, c.Arm, c.StepDeg, 80, c.Sender);
      ADD_FAILURE() << "accepted";
    } catch (const ESettingOutOfRange& e) {
      EXPECT_EQ(e.Setting, c.Blamed);
      // Computed bounds are named to 0.01 mm, rounded inward.
      EXPECT_NEAR(e.Minimum, c.Minimum, 0.01);
      EXPECT_GE(e.Minimum, c.Minimum - 1e-6);
      EXPECT_NEAR(e.Maximum, c.Maximum, 0.01);
      EXPECT_LE(e.Maximum, c.Maximum + 1e-6);
    }
  }
  try {
    FloatSwing(p, Setting(0, 0, 190), TFloatArm{98.5, 400});
  } catch (const ESettingOutOfRange& e) {
    EXPECT_EQ(std::string(e.what()).rfind("The float's arm 400 mm is out of range: more than 0 to ", 0), 0u)
        << e.what();
  }
}

// ---- the float on its seat ---------------------------------------------------

// The float's centre by rotating the arm: in the vertical plane tangent to
// the ring, (0, L·sin α, −L·cos α) from the pivot; the plane then turned
// about the tangent (the y axis) until its downward direction leans β toward
// the outer wall, which is the rotation R_y(−β).
struct TPoint3 {
  double X, Y, Z;
};

TPoint3 FloatCentre(double gaugeRadius, const TFloatArm& arm, double angleDeg) {
  const double a = Radians(angleDeg), q = -Radians(arm.SeatDeg);
  const double vx = 0, vy = arm.ArmMm * std::sin(a), vz = -arm.ArmMm * std::cos(a);
  return {gaugeRadius + std::cos(q) * vx + std::sin(q) * vz, vy, arm.PivotMm - std::sin(q) * vx + std::cos(q) * vz};
}

// The level at which the reference tank holds a share of its total, by halving.
double ReferenceLevelFor(const testing::TReferenceTank& tank, double share) {
  const double target = tank.Total() * share / 100;
  double low = 0, high = 197;
  for (int i = 0; i < 80; ++i)
    ((tank.Volume((low + high) / 2) < target) ? low : high) = (low + high) / 2;
  return (low + high) / 2;
}

// The figures for a 95 mm arm at 98.5 mm on the default tank:
// on a 0° seat the float reaches 0.5 to 99.5 % and marks ¼ at 62.84° and the
// 80 % stop at 123.28°; on a 30° seat 4.7 to 95.3 %, ¼ at 58.19° and 80 % at
// 129.31°. Every row's float where the rotated arm puts it, holding the
// independent volume at its height; every mark where that volume is its share.
TEST(FloatGauge, SeatLeansTheArmsPlane) {
  const TCavityProfile p = ProfileWith(77, 80);
  const testing::TReferenceTank tank(p);
  const struct {
    double SeatDeg, Lowest, Highest, Quarter, Stop;
  } cases[] = {{0, 0.5, 99.5, 62.84, 123.28}, {30, 4.7, 95.3, 58.19, 129.31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.SeatDeg);
    const TFloatArm arm{98.5, 95, c.SeatDeg};
    const TFloatGauge gauge = FloatGauge(p, Setting(0, 0, 190), arm);
    EXPECT_EQ(gauge.Swing.LowestDeg, 0);
    EXPECT_EQ(gauge.Swing.HighestDeg, 180);
    EXPECT_NEAR(gauge.LowestPercent, c.Lowest, 0.05);
    EXPECT_NEAR(gauge.HighestPercent, c.Highest, 0.05);
    for (const TFloatRow& row : gauge.Rows) {
      SCOPED_TRACE(row.AngleDeg);
      const TPoint3 centre = FloatCentre(190, arm, row.AngleDeg);
      EXPECT_NEAR(row.FloatHeightMm, centre.Z, 1e-9);
      EXPECT_NEAR(row.FloatRadiusMm, std::hypot(centre.X, centre.Y), 1e-9);
      EXPECT_NEAR(row.FloatAzimuthDeg, Degrees(std::atan2(centre.Y, centre.X)), 1e-9);
      EXPECT_NEAR(row.VolumeMm3, tank.Volume(centre.Z), 0.01);
    }
    EXPECT_NEAR(gauge.Marks[1].AngleDeg, c.Quarter, 0.005);
    EXPECT_NEAR(gauge.Marks[5].AngleDeg, c.Stop, 0.005);
    for (const TDialMark& mark : gauge.Marks) {
      if (!mark.Floating)
        continue;
      SCOPED_TRACE(mark.SharePercent);
      EXPECT_NEAR(FloatCentre(190, arm, mark.AngleDeg).Z, ReferenceLevelFor(tank, mark.SharePercent), 1e-6);
    }
  }
}

// A leaning plane carries the float toward the walls: its reach is where the
// rotated centre stays inside the outline, against the test's own walk.
TEST(FloatGauge, SeatReachFollowsTheOutline) {
  const TCavityProfile p = ProfileWith(77, 80);
  const struct {
    const char* Name;
    double GaugeRadius;
    TFloatArm Arm;
  } cases[] = {
      {"outward, from the floor", 190, {98.5, 130, 30}},
      {"outward, into the outer wall's corner", 250, {98.5, 90, 40}},
      {"inward, against the inner wall", 130, {98.5, 95, -45}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto inside = [&](double angle) {
      const TPoint3 f = FloatCentre(c.GaugeRadius, c.Arm, Degrees(angle));
      const double rho = std::hypot(f.X, f.Y);
      return rho <= p.OuterRadius && rho >= p.InnerRadius && f.Z >= ReferenceFloor(p, rho) &&
             f.Z <= ReferenceRoof(p, rho);
    };
    const int steps = 314'160;
    int first = -1, last = -1;
    for (int i = 0; i <= steps; ++i) {
      const bool in = inside(ReferencePi * i / steps);
      if (in && first < 0)
        first = i;
      if (first >= 0) {
        if (!in)
          break;
        last = i;
      }
    }
    ASSERT_GE(first, 0);
    const TFloatSwing swing = FloatSwing(p, Setting(0, 0, c.GaugeRadius), c.Arm);
    EXPECT_NEAR(swing.ReachLowestDeg, Degrees(ReferencePi * first / steps), 1e-3);
    EXPECT_NEAR(swing.ReachHighestDeg, Degrees(ReferencePi * last / steps), 1e-3);
    EXPECT_TRUE(first > 0 || last < steps);
  }
}

// Tilted, the float's centre on a leaning plane still sits on the tilted
// surface: the gauge's level is the surface's at the rotated centre, and
// the volumes are the independent integral's with that surface.
TEST(FloatGauge, SeatOnATiltedTank) {
  const TCavityProfile p = ProfileWith(77, 80);
  const TFloatArm arm{98.5, 95, 30};
  const TTiltSetting s = Setting(8, 40, 190);
  const TFloatGauge gauge = FloatGauge(p, s, arm);
  const double T = std::tan(Radians(8)), t = Radians(40);
  double previous = -1;
  for (const TFloatRow& row : gauge.Rows) {
    SCOPED_TRACE(row.AngleDeg);
    const TPoint3 f = FloatCentre(190, arm, row.AngleDeg);
    EXPECT_NEAR(row.GaugeLevelMm, f.Z - T * (f.X * std::cos(t) + f.Y * std::sin(t) - 190 * std::cos(t)), 1e-9);
    EXPECT_GE(row.VolumeMm3, previous);
    previous = row.VolumeMm3;
  }
  for (std::size_t i : {2u, 15u, 30u}) {
    const TFloatRow& row = gauge.Rows[i];
    SCOPED_TRACE(row.AngleDeg);
    EXPECT_NEAR(row.VolumeMm3, ReferenceTiltedVolume(p, 8, 40, 190, row.GaugeLevelMm), ReferenceToleranceMm3);
  }
}

// The arm for the 80 % stop, on either seat, level and tilted, at the top of
// the half-turn and at 135°: at that angle its float stands where the
// independent tank holds 80 %.
TEST(FloatGauge, ArmForTheStopsShare) {
  const TCavityProfile p = ProfileWith(77, 80);
  const testing::TReferenceTank tank(p);
  for (double seat : {0.0, 30.0}) {
    for (double stop : {180.0, 135.0}) {
      SCOPED_TRACE(::testing::Message() << "seat " << seat << ", stop " << stop);
      const TArmForShare found = ArmForShare(p, Setting(0, 0, 190), 98.5, seat, 80, stop);
      EXPECT_EQ(found.Arm.PivotMm, 98.5);
      EXPECT_EQ(found.Arm.SeatDeg, seat);
      const TPoint3 f = FloatCentre(190, found.Arm, stop);
      EXPECT_NEAR(f.Z, found.FloatHeightMm, 1e-9);
      EXPECT_NEAR(100 * tank.Volume(f.Z) / tank.Total(), 80, 1e-6);
      // The float gauge of that arm marks the 80 % at the stop.
      EXPECT_NEAR(FloatGauge(p, Setting(0, 0, 190), found.Arm).Marks[5].AngleDeg, stop, 1e-6);
    }
  }
  // By hand: at the top of the half-turn the float stands L·cos β above the
  // pivot, so L = (150.62 − 98.5)/cos 30° = 60.18 mm.
  EXPECT_NEAR(ArmForShare(p, Setting(0, 0, 190), 98.5, 30, 80).Arm.ArmMm, (150.62 - 98.5) / std::cos(Radians(30)),
              0.01);
  const TTiltSetting tilted = Setting(5, 180, 190);
  const TArmForShare onTilt = ArmForShare(p, tilted, 98.5, 30, 80, 150);
  EXPECT_NEAR(100 * TiltedVolumeAtLevel(p, tilted, onTilt.LevelMm) / CavityTotal(p), 80, 1e-6);
  const TFloatGauge gauge = FloatGauge(p, tilted, onTilt.Arm);
  EXPECT_NEAR(gauge.Marks[5].AngleDeg, 150, 1e-6);

  // Level with the pivot at 90° on a level tank, below it where the share's
  // surface is above, and a share outside (0, 100): refused.
  EXPECT_THROW(ArmForShare(p, Setting(0, 0, 190), 98.5, 0, 80, 90), EArmForShare);
  EXPECT_THROW(ArmForShare(p, Setting(0, 0, 190), 98.5, 0, 80, 20), EArmForShare);
  EXPECT_THROW(ArmForShare(p, Setting(0, 0, 190), 98.5, 0, 100, 180), ESettingOutOfRange);
  EXPECT_THROW(ArmForShare(p, Setting(0, 0, 190), 98.5, 0, 80, 181), ESettingOutOfRange);
  EXPECT_THROW(ArmForShare(p, Setting(0, 0, 190), 98.5, 50, 80), ESettingOutOfRange);
}

} // namespace
} // namespace torotare
