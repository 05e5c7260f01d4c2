#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/volume.h"
#include "model/volume_tables.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace torotare {
namespace {

using testing::DefaultDimensions;
using testing::ProfileWith;

template <class Table>
auto AllRows(Table table) {
  std::vector<decltype(table.Next())> rows;
  while (!table.Done())
    rows.push_back(table.Next());
  EXPECT_EQ(static_cast<std::int64_t>(rows.size()), table.RowCount());
  return rows;
}

TEST(VolumeStepTable, DefaultTankEveryTenLitres) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  const auto rows = AllRows(TVolumeStepTable(tank, 10));
  ASSERT_EQ(rows.size(), 6u);
  const char* expected[][3] = {{"1", "0", "0"},         {"2", "10", "50,71"}, {"3", "20", "89,69"},
                               {"4", "30", "128,65"},   {"5", "40", "168,93"}, {"6", "44,522", "197"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(TareCellText(rows[i], column, ","), expected[i][column]);
  }
  // Each level, to the hundredth, lies where the forward volume crosses the
  // row's litres: half a hundredth below holds less, half above holds more.
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const double volume = rows[i].Litres * 1e6;
    EXPECT_LT(VolumeAtLevel(tank, rows[i].LevelMm - 0.005), volume);
    EXPECT_GT(VolumeAtLevel(tank, rows[i].LevelMm + 0.005), volume);
  }
}

TEST(VolumeStepTable, RowCountsAndRefusals) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  // 0 … 44.52 by 0.01 litres is 4 453 rows, then the total's own row.
  const auto fine = AllRows(TVolumeStepTable(tank, 0.01L));
  ASSERT_EQ(fine.size(), 4454u);
  EXPECT_EQ(TareCellText(fine[4452], 1, ","), "44,52");
  EXPECT_EQ(TareCellText(fine[4453], 1, ","), "44,522");
  // A step beyond the total: the empty tank and the full one.
  EXPECT_EQ(AllRows(TVolumeStepTable(tank, 100)).size(), 2u);

  EXPECT_THROW(TVolumeStepTable(tank, 0), EVolumeOutOfRange);
  EXPECT_THROW(TVolumeStepTable(tank, -1), EVolumeOutOfRange);
  // 44.52 litres in steps of 44.5 µl is a million steps and a row more.
  EXPECT_THROW(TVolumeStepTable(tank, 0.0000445L), ETableTooLong);
  EXPECT_NO_THROW(TVolumeStepTable(tank, 0.0000446L));
  EXPECT_THROW(TVolumeStepTable(ProfileWith(77, 80, 4), 1), EEmptyCavity);
}

TEST(GaugeTable, QuartersOfTheDefaultTank) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  const auto rows = AllRows(TGaugeTable(tank, 4));
  ASSERT_EQ(rows.size(), 5u);
  const char* expected[][5] = {{"1", "0", "0", "0", "0"},
                               {"2", "25", "21,63", "49,25", "9,63"},
                               {"3", "50", "50", "98,5", "22,261"},
                               {"4", "75", "78,37", "147,75", "34,892"},
                               {"5", "100", "100", "197", "44,522"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    for (int column = 0; column < GaugeColumnCount; ++column) {
      char cell[TareCellMaxChars + 1];
      EXPECT_EQ(std::string(cell, FormatGaugeCell(rows[i], column, ",", cell)), expected[i][column]);
    }
  }
  // The cavity is symmetric about mid-height: half the height holds half the
  // volume, and a quarter from the top lacks what a quarter from the floor holds.
  EXPECT_EQ(rows[2].VolumePercent, 50);
  EXPECT_EQ(rows[1].VolumePercent + rows[3].VolumePercent, 100);

  EXPECT_EQ(AllRows(TGaugeTable(tank, 1000)).back().LevelMm, 197);
  EXPECT_THROW(TGaugeTable(ProfileWith(77, 80, 202, 100), 10), EEmptyCavity);
}

// Every level to 0.01 mm and every volume to the millilitre, at the ends too.
TEST(VolumeStepTable, LastLevelAndLitresRoundedAsShown) {
  // 345.4 mm high with 0.018 mm walls: a cavity 345.364 mm high, shown 345.36.
  TTankDimensions d = DefaultDimensions();
  d.OuterDiameter = 641.1L;
  d.InnerDiameter = 292.7L;
  d.OverallHeight = 345.4L;
  d.WallThickness = 0.018;
  const TCavityProfile tank = MakeCavityProfile(d);
  EXPECT_EQ(AllRows(TVolumeStepTable(tank, 34.9L)).back().LevelMm, 345.36);

  // Steps of 1.2 ml: 1.2, 2.4 and 3.6 ml to the nearest millilitre.
  const auto rows = AllRows(TVolumeStepTable(MakeCavityProfile(DefaultDimensions()), 0.0012L));
  const char* expected[] = {"0", "0,001", "0,002", "0,004"};
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(TareCellText(rows[i], 1, ","), expected[i]);
}

// A gauge's levels, shown to 0.01 mm, never repeat: a cavity 5 mm high takes
// 500 steps of 0.01 mm and no more.
TEST(GaugeTable, StepsNoFinerThanTheLevelsShow) {
  const TCavityProfile low = ProfileWith(77, 80, 10);
  ASSERT_EQ(low.Height, 5);
  EXPECT_EQ(MaxGaugeDivisionsOf(low), 500);
  EXPECT_THROW(TGaugeTable(low, 501), ETableTooFine);
  const auto rows = AllRows(TGaugeTable(low, 500));
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_LT(rows[i - 1].LevelMm, rows[i].LevelMm) << "row " << i + 1;
  EXPECT_EQ(MaxGaugeDivisionsOf(MakeCavityProfile(DefaultDimensions())), MaxGaugeDivisions);
  // 5.005 mm high, 0.005 mm of cavity: not one step.
  const TCavityProfile flat = ProfileWith(77, 80, 5.005L);
  EXPECT_EQ(MaxGaugeDivisionsOf(flat), 0);
  try {
    TGaugeTable(flat, 1);
    ADD_FAILURE() << "no refusal";
  } catch (const ETableTooFine& e) {
    EXPECT_EQ(std::string(e.what()), "The gauge's levels would be closer than 0.01 mm: the cavity is less than 0.01 mm high");
  }
}

TEST(FillLevel, TheTotalAsShownIsTheFullTank) {
  const TCavityProfile tank = MakeCavityProfile(DefaultDimensions());
  // 44,522 litres, as the total field shows it, lies 0.26 ml above the exact total.
  EXPECT_EQ(FillLevelForVolume(tank, 44.522e6).LevelMm, 197);
  EXPECT_EQ(FillLevelForVolume(tank, 44.521e6).LevelMm, 196.92);
  EXPECT_THROW(FillLevelForVolume(tank, 44.5225e6 + 1), EVolumeOutOfRange);
}

} // namespace
} // namespace torotare
