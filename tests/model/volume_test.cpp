#include "model/volume.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torotare {
namespace {

using testing::DefaultDimensions;
using testing::ProfileWith;

constexpr double Pi = 3.141592653589793;

TEST(RevolvedArc, ClosedFormSolids) {
  // b = 0: the arc is a straight line and sweeps a cylinder π·a²·y.
  EXPECT_NEAR(RevolvedArcVolume(10, 0, 3, 2, true), Pi * 100 * 2, 1e-9);
  // A full arc about its own axis: a spheroid (4/3)·π·b²·c.
  EXPECT_NEAR(RevolvedArcBand(0, 2, 3, -3, 3, true), 4.0 / 3 * Pi * 4 * 3, 1e-9);
  // Outer minus inner branch: an elliptic torus 2·π²·a·b·c.
  const double torus = RevolvedArcBand(10, 2, 3, -3, 3, true) - RevolvedArcBand(10, 2, 3, -3, 3, false);
  EXPECT_NEAR(torus, 2 * Pi * Pi * 10 * 2 * 3, 1e-9);
  EXPECT_NEAR(torus, 1184.3525, 1e-4);
}

TEST(RevolvedArc, OddInHeightAndClamped) {
  for (bool outer : {true, false}) {
    const double top = RevolvedArcVolume(10, 2, 3, 3, outer);
    EXPECT_EQ(RevolvedArcVolume(10, 2, 3, -3, outer), -top);
    EXPECT_EQ(RevolvedArcVolume(10, 2, 3, 0, outer), 0);
    EXPECT_EQ(RevolvedArcVolume(10, 2, 3, 7, outer), top);
    EXPECT_EQ(RevolvedArcVolume(10, 2, 3, -7, outer), -top);
    EXPECT_EQ(RevolvedArcVolume(10, 2, 0, 1, outer), 0) << "a flat arc sweeps nothing";
  }
}

TEST(VolumeAtLevel, DefaultTankFigures) {
  const TCavityProfile p = MakeCavityProfile(DefaultDimensions());
  EXPECT_NEAR(CornerZoneVolume(p, p.OuterCornerHeight), 12148145.45, 0.01);
  EXPECT_NEAR(VolumeAtLevel(p, 5), 378911.31, 0.01);
  EXPECT_NEAR(VolumeAtLevel(p, 100), 22645871.55, 0.01);
  EXPECT_NEAR(VolumeAtLevel(p, 197), 44521738.73, 0.01);

  EXPECT_EQ(VolumeAtLevel(p, -1), 0);
  EXPECT_EQ(VolumeAtLevel(p, 0), 0);
  EXPECT_EQ(VolumeAtLevel(p, 1000), VolumeAtLevel(p, p.Height));

  const long double R = p.OuterRadius, r = p.InnerRadius, c = p.OuterCornerHeight;
  const double full = static_cast<double>(Pi * (R * R - r * r) * (p.Height - 2 * c) +
                                          2 * static_cast<long double>(CornerZoneVolume(p, c)));
  EXPECT_NEAR(VolumeAtLevel(p, p.Height), full, 1e-6);
}

TEST(VolumeAtLevel, ZonesMeetAtTheirBoundaries) {
  const TCavityProfile p = MakeCavityProfile(DefaultDimensions());
  const double c = p.OuterCornerHeight, top = p.Height - c;
  for (double level : {c, top}) {
    const double below = VolumeAtLevel(p, std::nextafter(level, 0.0));
    const double at = VolumeAtLevel(p, level);
    const double above = VolumeAtLevel(p, std::nextafter(level, 1000.0));
    EXPECT_NEAR(below, at, 1e-3);
    EXPECT_NEAR(above, at, 1e-3);
  }
  // The bottom zone's own formula applies at the corner height.
  EXPECT_EQ(VolumeAtLevel(p, c), CornerZoneVolume(p, c));
}

TEST(VolumeAtLevel, SliderAndInputExtremes) {
  // Flat floor and roof: corner widths 53.75.
  EXPECT_NEAR(VolumeAtLevel(ProfileWith(150, 80), 197), 47308305.91, 0.01);
  // Square corners: a plain annular prism.
  const TCavityProfile box = ProfileWith(77, 200);
  EXPECT_NEAR(VolumeAtLevel(box, 100), Pi * (297.5 * 297.5 - 82.5 * 82.5) * 100, 1e-6);
  EXPECT_NEAR(VolumeAtLevel(box, 100), 25666811.98, 0.01);
  // No straight wall: the mid-height holds exactly half.
  const TCavityProfile round = ProfileWith(77, 0);
  EXPECT_NEAR(VolumeAtLevel(round, round.Height), 40493818.15, 0.01);
  EXPECT_NEAR(VolumeAtLevel(round, round.Height / 2), 20246909.08, 0.01);
  // An outer diameter smaller than the inner one gives a negative volume.
  EXPECT_NEAR(VolumeAtLevel(ProfileWith(77, 80, 202, 100), 197), -2440957.45, 0.01);
  // A negative cavity height holds nothing at any level.
  const TCavityProfile negative = ProfileWith(77, 80, 4);
  for (double level : {-5.0, -1.0, 0.0, 5.0})
    EXPECT_EQ(VolumeAtLevel(negative, level), 0);
}

} // namespace
} // namespace torotare
