#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/setting_errors.h"
#include "model/tare_table.h"
#include "model/tilted_volume.h"
#include "model/volume.h"
#include "model_fixtures.h"
#include "tilt_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace torotare {
namespace {

using testing::ProfileWith;
using testing::Radians;
using testing::ReferenceFloor;
using testing::ReferenceTiltedVolume;
using testing::ReferenceToleranceMm3;

struct TShape {
  const char* Name;
  int ShapePosition;
  int FullnessPosition;
};

// Corner shapes that change which pieces the surface meets.
constexpr TShape Shapes[] = {
    {"default: two arcs meeting at the lowest ring", 77, 80},
    {"flat floor between small corners", 150, 80},
    {"no straight wall: the arcs meet at mid-height", 0, 0},
    {"square corners: an annular box", 200, 200},
    {"outer wall straight down to the floor", 0, 80},
};

TTiltSetting Setting(double tiltDeg, double towardDeg, double gaugeRadiusMm) {
  TTiltSetting setting;
  setting.TiltDeg = tiltDeg;
  setting.TowardDeg = towardDeg;
  setting.GaugeRadiusMm = gaugeRadiusMm;
  return setting;
}

TEST(TiltedVolume, MatchesAnIndependentIntegral) {
  // Tilts from slight to the steepest, the low side toward, across and away
  // from the gauge, and gauges at the inner wall, mid-width and off-centre.
  const TTiltSetting settings[] = {Setting(0.5, 0, 190), Setting(3, 90, 120), Setting(12, 180, 190),
                                   Setting(30, 250, 260), Setting(30, 0, 82.5)};
  // Fractions of the range in which the tank fills: a puddle in the low
  // corner, levels crossing the straight walls, and the last pocket under the
  // roof; at the steeper tilts the gauge then reads below 0 and above the height.
  const double fractions[] = {0.04, 0.3, 0.55, 0.8, 0.97};
  for (const TShape& shape : Shapes) {
    const TCavityProfile p = ProfileWith(shape.ShapePosition, shape.FullnessPosition);
    for (const TTiltSetting& s : settings) {
      const TLevelRange range = TiltedLevelRange(p, s);
      for (double fraction : fractions) {
        const double level = range.EmptyMm + (range.FullMm - range.EmptyMm) * fraction;
        SCOPED_TRACE(::testing::Message() << shape.Name << "; tilt " << s.TiltDeg << " toward " << s.TowardDeg
                                          << ", gauge at " << s.GaugeRadiusMm << ", level " << level);
        EXPECT_NEAR(TiltedVolumeAtLevel(p, s, level),
                    ReferenceTiltedVolume(p, s.TiltDeg, s.TowardDeg, s.GaugeRadiusMm, level), ReferenceToleranceMm3);
      }
    }
  }

  // A surface that grazes the inner arc of a round section without cutting
  // it: split only where it crosses the walls, the rule would miss by 130 mm³.
  const TCavityProfile round = ProfileWith(0, 0);
  const TTiltSetting s = Setting(15, 0, 190);
  const TLevelRange range = TiltedLevelRange(round, s);
  const double level = range.EmptyMm + (range.FullMm - range.EmptyMm) * 239 / 400;
  EXPECT_NEAR(TiltedVolumeAtLevel(round, s, level), ReferenceTiltedVolume(round, 15, 0, 190, level),
              ReferenceToleranceMm3);
}

TEST(TiltedVolume, TiltZeroIsTheLevelTankBitForBit) {
  for (const TShape& shape : Shapes) {
    const TCavityProfile p = ProfileWith(shape.ShapePosition, shape.FullnessPosition);
    for (double toward : {0.0, 90.0, 200.0}) {
      const TTiltSetting s = Setting(0, toward, 120);
      for (double level = -5; level <= 205; level += 0.25) {
        SCOPED_TRACE(::testing::Message() << shape.Name << ", level " << level);
        EXPECT_EQ(TiltedVolumeAtLevel(p, s, level), VolumeAtLevel(p, level));
        EXPECT_EQ(TiltedVolumeAndRate(p, s, level).RateMm2, static_cast<double>(SectionArea(p, level)));
      }
      const TLevelRange range = TiltedLevelRange(p, s);
      EXPECT_EQ(range.EmptyMm, 0);
      EXPECT_EQ(range.FullMm, p.Height);
    }
  }
}

// The range's ends found independently: the cavity's lowest and highest
// points against the surface's slope, over a fine walk of the outline, and
// the gauge levels whose surfaces pass through them.
TEST(TiltedVolume, RangeEndsAtTheCavitysLowestAndHighestPoints) {
  for (const TShape& shape : Shapes) {
    const TCavityProfile p = ProfileWith(shape.ShapePosition, shape.FullnessPosition);
    for (const TTiltSetting& s : {Setting(4, 0, 190), Setting(30, 180, 100), Setting(17, 300, 250)}) {
      const double T = std::tan(Radians(s.TiltDeg));
      // The surface z = h + T·(x − ρ_g·cos t) along the low side's line x:
      // through (x, z) at h = z − T·x + T·ρ_g·cos t. The lowest point is on
      // the low side (x = ρ), the highest on the high side (x = −ρ).
      double lowest = INFINITY, highest = -INFINITY;
      const int steps = 200'000;
      for (int i = 0; i <= steps; ++i) {
        const double rho = p.InnerRadius + (p.OuterRadius - p.InnerRadius) * i / steps;
        const double floor = ReferenceFloor(p, rho);
        lowest = std::min(lowest, floor - T * rho);
        highest = std::max(highest, p.Height - floor + T * rho);
      }
      // The outer wall itself, between its corners.
      lowest = std::min(lowest, p.OuterCornerHeight - T * p.OuterRadius);
      highest = std::max(highest, p.Height - p.OuterCornerHeight + T * p.OuterRadius);
      const double offset = T * s.GaugeRadiusMm * std::cos(Radians(s.TowardDeg));
      const TLevelRange range = TiltedLevelRange(p, s);
      SCOPED_TRACE(::testing::Message() << shape.Name << "; tilt " << s.TiltDeg << " toward " << s.TowardDeg);
      // The walk's steps of 1 µm leave the lowest found a hair above the true one.
      EXPECT_NEAR(range.EmptyMm, lowest + offset, 1e-4);
      EXPECT_LE(range.EmptyMm, lowest + offset + 1e-9);
      EXPECT_NEAR(range.FullMm, highest + offset, 1e-4);
      EXPECT_GE(range.FullMm, highest + offset - 1e-9);
    }
  }
}

TEST(TiltedVolume, HoldsNothingBelowTheRangeAndTheLevelTotalAboveIt) {
  for (const TShape& shape : Shapes) {
    const TCavityProfile p = ProfileWith(shape.ShapePosition, shape.FullnessPosition);
    const double total = VolumeAtLevel(p, p.Height);
    for (const TTiltSetting& s : {Setting(0.1, 0, 190), Setting(5, 90, 190), Setting(17.5, 180, 120),
                                  Setting(30, 300, 297.5)}) {
      SCOPED_TRACE(::testing::Message() << shape.Name << "; tilt " << s.TiltDeg << " toward " << s.TowardDeg);
      const TLevelRange range = TiltedLevelRange(p, s);
      EXPECT_EQ(TiltedVolumeAtLevel(p, s, range.EmptyMm - 50), 0);
      EXPECT_EQ(TiltedVolumeAtLevel(p, s, range.EmptyMm), 0);
      EXPECT_EQ(TiltedVolumeAtLevel(p, s, range.FullMm), total);
      EXPECT_EQ(TiltedVolumeAtLevel(p, s, range.FullMm + 50), total);
      // Continuous at both ends: a hundredth of a millimetre inside moves a
      // sliver, not a step.
      const double justWet = TiltedVolumeAtLevel(p, s, range.EmptyMm + 0.01);
      const double nearlyFull = TiltedVolumeAtLevel(p, s, range.FullMm - 0.01);
      EXPECT_GT(justWet, 0);
      EXPECT_LT(justWet, 500);
      EXPECT_LT(nearlyFull, total);
      EXPECT_GT(nearlyFull, total - 500);
    }
  }
}

// While the surface crosses only the straight walls, the liquid above the
// full bottom zone is an annular prism cut by a plane, whose mean height over
// the annulus is its height on the axis (the tilt's term averages out over
// every azimuth): it holds what the level tank holds at that height.
TEST(TiltedVolume, StraightWallsHoldTheLevelVolumeAtTheSurfacesMeanHeight) {
  const TCavityProfile p = ProfileWith(77, 80); // straight from 59.1 to 137.9 mm
  const struct {
    TTiltSetting Setting;
    double AxisHeightMm;
  } cases[] = {
      {Setting(2, 0, 190), 70},
      {Setting(2, 0, 190), 127},
      {Setting(5, 37, 120), 98.5},
      {Setting(7, 180, 297.5), 100},
  };
  for (const auto& c : cases) {
    const double T = std::tan(Radians(c.Setting.TiltDeg));
    ASSERT_GT(c.AxisHeightMm - T * p.OuterRadius, p.OuterCornerHeight);
    ASSERT_LT(c.AxisHeightMm + T * p.OuterRadius, p.Height - p.OuterCornerHeight);
    const double level = c.AxisHeightMm + T * c.Setting.GaugeRadiusMm * std::cos(Radians(c.Setting.TowardDeg));
    SCOPED_TRACE(::testing::Message() << "tilt " << c.Setting.TiltDeg << ", axis height " << c.AxisHeightMm);
    EXPECT_NEAR(TiltedVolumeAtLevel(p, c.Setting, level), VolumeAtLevel(p, c.AxisHeightMm), 1e-3);
    // And the rate is the annulus's area, however the surface leans.
    EXPECT_NEAR(TiltedVolumeAndRate(p, c.Setting, level).RateMm2, SectionArea(p, 100), 1e-6);
  }
}

TEST(TiltedVolume, RateIsTheVolumesSlope) {
  const TCavityProfile p = ProfileWith(77, 80);
  for (const TTiltSetting& s : {Setting(3, 0, 190), Setting(30, 120, 250)}) {
    const TLevelRange range = TiltedLevelRange(p, s);
    for (double fraction : {0.02, 0.2, 0.5, 0.9, 0.99}) {
      const double level = range.EmptyMm + (range.FullMm - range.EmptyMm) * fraction, step = 1e-3;
      const double slope =
          (TiltedVolumeAtLevel(p, s, level + step) - TiltedVolumeAtLevel(p, s, level - step)) / (2 * step);
      SCOPED_TRACE(::testing::Message() << "tilt " << s.TiltDeg << ", level " << level);
      EXPECT_NEAR(TiltedVolumeAndRate(p, s, level).RateMm2, slope, 1e-4 * slope + 1);
    }
  }
}

// Tilts of a hair: the surface leans less than the heights resolve, and the
// volume is the level tank's at the axis height, with no floating-point fault.
TEST(TiltedVolume, HairlineTiltsGiveTheLevelVolume) {
  const TCavityProfile p = ProfileWith(77, 80);
  for (double tilt : {1e-9, 1e-200, std::numeric_limits<double>::denorm_min()}) {
    const TTiltSetting s = Setting(tilt, 0, 190);
    for (double level : {-1.0, 0.0, 20.0, 59.1, 100.0, 150.0, 196.9, 197.0, 250.0}) {
      SCOPED_TRACE(::testing::Message() << "tilt " << tilt << ", level " << level);
      EXPECT_NEAR(GuardedValue<double>([&] { return TiltedVolumeAtLevel(p, s, level); }), VolumeAtLevel(p, level),
                  1e-2);
    }
  }
}

TEST(TiltedLevelForVolume, RoundTripsWithinTheRange) {
  for (const TShape& shape : Shapes) {
    const TCavityProfile p = ProfileWith(shape.ShapePosition, shape.FullnessPosition);
    const double total = VolumeAtLevel(p, p.Height);
    for (const TTiltSetting& s : {Setting(2, 0, 190), Setting(10, 90, 150), Setting(30, 180, 190)}) {
      const TLevelRange range = TiltedLevelRange(p, s);
      EXPECT_EQ(TiltedLevelForVolume(p, s, 0), range.EmptyMm);
      EXPECT_EQ(TiltedLevelForVolume(p, s, total), range.FullMm);
      for (double share : {1e-4, 0.01, 0.25, 0.5, 0.8, 0.99, 0.9999}) {
        SCOPED_TRACE(::testing::Message() << shape.Name << "; tilt " << s.TiltDeg << " toward " << s.TowardDeg
                                          << ", share " << share);
        const double volume = total * share;
        const double level = TiltedLevelForVolume(p, s, volume);
        EXPECT_GT(level, range.EmptyMm);
        EXPECT_LT(level, range.FullMm);
        // 1e-6 mm of level, at the rate there, plus the volume's own error.
        const TTiltedVolume at = TiltedVolumeAndRate(p, s, level);
        EXPECT_NEAR(at.VolumeMm3, volume, 1e-6 * at.RateMm2 + 0.5);
      }
    }
  }
}

TEST(TiltedLevelForVolume, AtTiltZeroIsTheLevelTanksLookup) {
  const TCavityProfile p = ProfileWith(77, 80);
  const double total = VolumeAtLevel(p, p.Height);
  for (double share : {0.0, 0.1, 0.5, 0.8, 1.0})
    EXPECT_EQ(TiltedLevelForVolume(p, Setting(0, 90, 190), total * share), LevelForVolume(p, total * share));
}

TEST(TiltedLevelForVolume, RefusesWhatNoLevelHolds) {
  const TCavityProfile p = ProfileWith(77, 80);
  const double total = VolumeAtLevel(p, p.Height);
  const TTiltSetting s = Setting(10, 0, 190);
  for (double volume : {-1.0, total * 1.001, std::nan("")}) {
    SCOPED_TRACE(volume);
    EXPECT_THROW(TiltedLevelForVolume(p, s, volume), EVolumeOutOfRange);
  }
  EXPECT_THROW(TiltedLevelForVolume(ProfileWith(77, 80, 4), s, 1), EEmptyCavity);
}

TEST(TiltSetting, OutOfRangeNamesTheValueAndTheRange) {
  const TCavityProfile p = ProfileWith(77, 80); // ring from 82.5 to 297.5 mm
  const struct {
    TTiltSetting Setting;
    TSetting Blamed;
    double Minimum, Maximum;
  } cases[] = {
      {Setting(-0.5, 0, 190), TSetting::Tilt, 0, 30},
      {Setting(30.5, 0, 190), TSetting::Tilt, 0, 30},
      {Setting(std::nan(""), 0, 190), TSetting::Tilt, 0, 30},
      {Setting(5, 361, 190), TSetting::TiltToward, -360, 360},
      {Setting(5, 0, 80), TSetting::GaugeRadius, 82.5, 297.5},
      {Setting(5, 0, 300), TSetting::GaugeRadius, 82.5, 297.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tilt " << c.Setting.TiltDeg << ", toward " << c.Setting.TowardDeg
                                      << ", gauge " << c.Setting.GaugeRadiusMm);
    try {
      CheckTiltSetting(p, c.Setting);
      ADD_FAILURE() << "accepted";
    } catch (const ESettingOutOfRange& e) {
      EXPECT_EQ(e.Setting, c.Blamed);
      EXPECT_EQ(e.Minimum, c.Minimum);
      EXPECT_EQ(e.Maximum, c.Maximum);
    }
  }
  EXPECT_NO_THROW(CheckTiltSetting(p, Setting(30, -360, 297.5)));
  EXPECT_NO_THROW(CheckTiltSetting(p, Setting(0, 0, 82.5)));
  EXPECT_THROW(CheckTiltSetting(ProfileWith(77, 80, 4), Setting(5, 0, 100)), EEmptyCavity);

  try {
    CheckTiltSetting(p, Setting(35, 0, 190));
    ADD_FAILURE() << "accepted";
  } catch (const ESettingOutOfRange& e) {
    EXPECT_STREQ(e.what(), "The tilt 35 degrees is out of range: 0 to 30 degrees");
    EXPECT_EQ(SettingRangeMessage(TSetting::GaugeRadius, 300.25, 82.5, 297.5, false, ","),
              "The gauge's radius 300,25 mm is out of range: 82,5 to 297,5 mm");
    // A length in the unit it was typed in (1 in = 25.4 mm); an angle stays in degrees.
    EXPECT_EQ(SettingRangeMessage(ESettingOutOfRange(TSetting::GaugeRadius, 304.8, 82.5, 297.5),
                                  TNumberFormat(".", {TLengthUnit::Inch, TVolumeUnit::Litre})),
              "The gauge's radius 12 in is out of range: 3.25 to 11.71 in");
    EXPECT_STREQ(SettingRangeMessage(e, TNumberFormat(".", {TLengthUnit::Inch, TVolumeUnit::Litre})).c_str(), e.what());
  }
}

} // namespace
} // namespace torotare
