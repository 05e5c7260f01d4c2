#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/volume.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace torotare {
namespace {

using testing::DefaultDimensions;
using testing::ProfileWith;

// Levels in the three zones of a profile: the rounded bottom, the straight
// middle and the rounded top, with their boundaries, but not the floor and
// roof themselves, where a pointed section holds no volume to tell levels by.
std::vector<double> LevelsAcrossZones(const TCavityProfile& p) {
  const double H = p.Height, c = p.OuterCornerHeight;
  return {1e-3, 0.5, c / 3, c * 0.999, c, (c + H - c) / 2 + 0.123, H - c, H - c / 3, H - 0.5, H - 1e-3};
}

TEST(LevelForVolume, RoundTripsAcrossCornerShapes) {
  for (int shape : {0, 77, 100, 150, 200}) {
    for (int fullness : {0, 80, 200}) {
      const TCavityProfile p = ProfileWith(shape, fullness);
      for (double level : LevelsAcrossZones(p)) {
        SCOPED_TRACE(::testing::Message() << "shape " << shape << ", fullness " << fullness << ", level " << level);
        EXPECT_NEAR(LevelForVolume(p, VolumeAtLevel(p, level)), level, 1e-6);
      }
      // Empty and full: the floor and the full height exactly.
      EXPECT_EQ(LevelForVolume(p, 0), 0);
      EXPECT_EQ(LevelForVolume(p, VolumeAtLevel(p, p.Height)), p.Height);
    }
  }
}

TEST(LevelForVolume, RefusesWhatNoLevelHolds) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  const double total = VolumeAtLevel(tank, tank.Height);
  const struct {
    const char* Name;
    TCavityProfile Profile;
    double VolumeMm3;
    bool Empty;          // EEmptyCavity, else EVolumeOutOfRange
    double NamedTotal;   // the total that rides along; NaN for none
  } cases[] = {
      {"negative volume", tank, -1, false, NAN},
      {"just beyond the total", tank, std::nextafter(total, 1e300), false, total},
      {"not a number", tank, NAN, false, NAN},
      {"wall over half the height", ProfileWith(77, 80, 4), 0, true, 0},
      {"height of 0", ProfileWith(77, 80, 5), 0, true, 0},
      {"inner diameter above the outer", ProfileWith(77, 80, 202, 100), 1, true,
       VolumeAtLevel(ProfileWith(77, 80, 202, 100), 197)},
      {"all-zero profile", TCavityProfile{}, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      LevelForVolume(c.Profile, c.VolumeMm3);
      ADD_FAILURE() << "no error";
    } catch (const EVolumeOutOfRange& e) {
      EXPECT_EQ(dynamic_cast<const EEmptyCavity*>(&e) != nullptr, c.Empty);
      EXPECT_EQ(e.TotalMm3.has_value(), !std::isnan(c.NamedTotal));
      if (e.TotalMm3 && !std::isnan(c.NamedTotal)) {
        EXPECT_EQ(*e.TotalMm3, c.NamedTotal);
      }
    }
  }
}

// A volume function that misleads Newton's steps (a jump, a slope a thousand
// times off) still yields a level inside the closing bracket, in a bounded
// number of evaluations.
TEST(LevelForVolume, EndsOnVolumeFunctionsThatMisleadTheSearch) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  struct TCount {
    int Calls = 0;
  };
  auto jump = [](const TCavityProfile& p, double level, void* count) {
    ++static_cast<TCount*>(count)->Calls;
    return level < 100 ? 0.0 : VolumeAtLevel(p, p.Height);
  };
  auto steep = [](const TCavityProfile& p, double level, void* count) {
    ++static_cast<TCount*>(count)->Calls;
    return 1000 * VolumeAtLevel(p, level);
  };
  TCount count;
  EXPECT_NEAR(SearchLevelForVolume(tank, 1, jump, &count), 100, 1e-6);
  EXPECT_LT(count.Calls, 100);

  count = {};
  const double level = 123.456;
  EXPECT_NEAR(SearchLevelForVolume(tank, 1000 * VolumeAtLevel(tank, level), steep, &count), level, 1e-6);
  EXPECT_LT(count.Calls, 100);
}

TEST(FillLevel, EightyPercentMarkOfTheDefaultTank) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  const TFillLevel mark = FillLevelAtPercent(tank, FillLimitPercent);
  // 80 % of 44 521 738.73 mm³ is 35 617 390.98 mm³: 35 617 ml. The level lies
  // in the rounded top zone (above 137.9 mm); the hundredths around it hold
  // less and more than that.
  EXPECT_EQ(mark.Millilitres, 35617);
  EXPECT_EQ(mark.Litres, 35.617);
  EXPECT_EQ(mark.LevelMm, 150.62);
  EXPECT_EQ(mark.Percent, 80);
  const double volume = 0.8 * VolumeAtLevel(tank, tank.Height);
  EXPECT_LT(VolumeAtLevel(tank, 150.615), volume);
  EXPECT_GT(VolumeAtLevel(tank, 150.625), volume);

  EXPECT_EQ(FillLevelAtPercent(tank, 100).LevelMm, 197);
  EXPECT_EQ(FillLevelAtPercent(tank, 0).LevelMm, 0);
  for (double outside : {-0.01, 100.01, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_THROW(FillLevelAtPercent(tank, outside), EVolumeOutOfRange);
  EXPECT_THROW(FillLevelAtPercent(ProfileWith(77, 80, 4), 80), EEmptyCavity);
}

TEST(FillLevel, ReadingAtALevel) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  // The tare table's row at 100 mm: 22,646 litres; 22 645 871.55 of
  // 44 521 738.73 mm³ is 50.8647… %.
  const TFillLevel at100 = FillLevelAtLevel(tank, 100);
  EXPECT_EQ(at100.Litres, 22.646);
  EXPECT_EQ(at100.Percent, 50.86);
  EXPECT_EQ(FillLevelAtLevel(tank, 197).Percent, 100);
  EXPECT_THROW(FillLevelAtLevel(ProfileWith(77, 80, 4), 1), EEmptyCavity);
}

} // namespace
} // namespace torotare
