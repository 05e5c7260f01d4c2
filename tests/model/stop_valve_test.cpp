#include "model/level_for_volume.h"
#include "model/setting_errors.h"
#include "model/stop_valve.h"
#include "model/volume.h"
#include "model_fixtures.h"
#include "tilt_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torotare {
namespace {

using testing::ProfileWith;
using testing::ReferenceTiltedVolume;

TEST(StopValve, DefaultStopHeightIsTheLevelTanksFillLimit) {
  EXPECT_EQ(DefaultStopHeight(ProfileWith(77, 80)), 150.62);
}

// The figures measured on the default tank with the stop at 150.62 mm and
// the gauge at mid-width (190 mm): the percentage held when the valve closes
// with the gauge on the raised side and on the lowered side, to 0.1 %.
TEST(StopValve, MeasuredFiguresOfTheDefaultTank) {
  const TCavityProfile p = ProfileWith(77, 80);
  const double total = VolumeAtLevel(p, p.Height);
  const TStopValveTable table = StopValveTable(p, 190, 150.62, 10);
  ASSERT_EQ(table.Rows.size(), 21u);
  const struct {
    int TiltDeg;
    double Raised, Lowered;
  } measured[] = {{2, 83.6, 76.2}, {5, 88.5, 70.4}, {10, 92.4, 60.7}};
  for (const auto& m : measured) {
    SCOPED_TRACE(m.TiltDeg);
    // The gauge on the raised side: the low side opposite it (180°).
    const double raised = 100 * ReferenceTiltedVolume(p, m.TiltDeg, 180, 190, 150.62) / total;
    const double lowered = 100 * ReferenceTiltedVolume(p, m.TiltDeg, 0, 190, 150.62) / total;
    EXPECT_NEAR(raised, m.Raised, 0.05);
    EXPECT_NEAR(lowered, m.Lowered, 0.05);
    const TStopValveRow& row = table.Rows[static_cast<std::size_t>(10 + m.TiltDeg)];
    ASSERT_EQ(row.TiltDeg, m.TiltDeg);
    EXPECT_NEAR(row.Cells[2].Percent, raised, 0.006);
    EXPECT_NEAR(row.Cells[0].Percent, lowered, 0.006);
  }
}

TEST(StopValve, TableShapeAndWorstCases) {
  const TCavityProfile p = ProfileWith(77, 80);
  const TStopValveTable table = StopValveTable(p, 190, DefaultStopHeight(p), 10);
  for (const TStopValveRow& row : table.Rows) {
    SCOPED_TRACE(row.TiltDeg);
    const TStopValveRow& mirror = table.Rows[static_cast<std::size_t>(10 - row.TiltDeg)];
    // Leaning the other way turns the low side round: −d under 0° is +d
    // under 180°, and the quarter turn is the same either way.
    EXPECT_EQ(row.Cells[0].VolumeMm3, mirror.Cells[2].VolumeMm3);
    EXPECT_NEAR(row.Cells[1].VolumeMm3, mirror.Cells[1].VolumeMm3, 1e-3);
  }
  for (const TStopValveCell& cell : table.Rows[10].Cells)
    EXPECT_EQ(cell.Percent, 80);

  // The most is held with the gauge raised at 10°, the least with it lowered;
  // the first cell in the table's order names each.
  EXPECT_EQ(table.Highest.TiltDeg, -10);
  EXPECT_EQ(table.Highest.TowardDeg, 0);
  EXPECT_EQ(table.Highest.Cell.Percent, 92.38);
  EXPECT_EQ(table.Lowest.TiltDeg, -10);
  EXPECT_EQ(table.Lowest.TowardDeg, 180);
  EXPECT_EQ(table.Lowest.Cell.Percent, 60.65);

  const TStopValveTable level = StopValveTable(p, 190, 150.62, 0);
  ASSERT_EQ(level.Rows.size(), 1u);
  EXPECT_EQ(level.Highest.Cell.VolumeMm3, VolumeAtLevel(p, 150.62));
}

TEST(StopValve, RefusesSettingsOutOfRange) {
  const TCavityProfile p = ProfileWith(77, 80);
  const struct {
    double GaugeRadius, StopHeight;
    int Range;
    TSetting Blamed;
  } cases[] = {
      {190, 150, 31, TSetting::TiltRange},  {190, 150, -1, TSetting::TiltRange},
      {190, -0.5, 5, TSetting::StopHeight}, {190, 197.5, 5, TSetting::StopHeight},
      {60, 150, 5, TSetting::GaugeRadius},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.GaugeRadius << ", " << c.StopHeight << ", " << c.Range);
    try {
      StopValveTable(p, c.GaugeRadius, c.StopHeight, c.Range);
      ADD_FAILURE() << "accepted";
    } catch (const ESettingOutOfRange& e) {
      EXPECT_EQ(e.Setting, c.Blamed);
    }
  }
  EXPECT_THROW(StopValveTable(ProfileWith(77, 80, 4), 100, 0, 5), EEmptyCavity);
}

} // namespace
} // namespace torotare
