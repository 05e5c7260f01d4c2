#include "model/errors.h"
#include "model/tare_table.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torotare {
namespace {

using testing::DefaultDimensions;
using testing::ProfileWith;

std::vector<TTareRow> AllRows(const TCavityProfile& profile, int step = DefaultLevelStepMm) {
  TTareTable table(profile, step);
  std::vector<TTareRow> rows;
  while (!table.Done())
    rows.push_back(table.Next());
  EXPECT_EQ(static_cast<std::int64_t>(rows.size()), table.RowCount());
  return rows;
}

std::string Cell(const TTareRow& row, int column, std::string_view separator = ",") {
  return TareCellText(row, column, separator);
}

TEST(TareTable, DefaultTankAsShown) {
  const auto rows = AllRows(MakeCavityProfile(DefaultDimensions()));
  ASSERT_EQ(rows.size(), 41u);
  const struct {
    int Row;
    const char* Litres;
    const char* Level;
  } expected[] = {{1, "0", "0"},        {2, "0,379", "5"},    {3, "1,043", "10"},
                  {4, "1,87", "15"},    {5, "2,815", "20"},   {21, "22,646", "100"},
                  {39, "43,901", "190"}, {40, "44,424", "195"}, {41, "44,522", "197"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.Row);
    const TTareRow& row = rows[e.Row - 1];
    EXPECT_EQ(Cell(row, 0), std::to_string(e.Row));
    EXPECT_EQ(Cell(row, 1), e.Litres);
    EXPECT_EQ(Cell(row, 2), e.Level);
  }
  EXPECT_EQ(Cell(rows.back(), 1, "."), "44.522");
}

TEST(TareTable, RowCountsAndLastRowByHeight) {
  const struct {
    long double OverallHeight; // the cavity is 5 mm lower
    std::size_t Rows;
    const char* LastLevel;
    const char* PenultimateLevel;
  } cases[] = {
      {205, 41, "200", "195"}, {202, 41, "197", "195"}, {8, 2, "3", "0"},
      {5, 1, "0", nullptr},    {4, 1, "-1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.OverallHeight));
    const auto rows = AllRows(ProfileWith(77, 80, c.OverallHeight));
    ASSERT_EQ(rows.size(), c.Rows);
    EXPECT_EQ(Cell(rows.back(), 2), c.LastLevel);
    if (c.PenultimateLevel) {
      EXPECT_EQ(Cell(rows[rows.size() - 2], 2), c.PenultimateLevel);
    } else {
      EXPECT_EQ(Cell(rows.back(), 1), "0");
    }
  }
}

TEST(TareTable, StepIsAParameter) {
  const auto rows = AllRows(MakeCavityProfile(DefaultDimensions()), 10);
  ASSERT_EQ(rows.size(), 21u); // 0 … 190, then 197
  EXPECT_EQ(Cell(rows[10], 2), "100");
  EXPECT_EQ(Cell(rows[10], 1), "22,646");
  EXPECT_EQ(Cell(rows.back(), 1), "44,522");
}

TEST(TareTable, MillilitresRoundHalfUpThenTruncate) {
  const struct {
    double VolumeMm3;
    std::int64_t Millilitres;
  } cases[] = {{2499, 2}, {2500, 3}, {-1700, -1}, {-300, 0}, {0, 0},
               // beyond the 32-bit range: 3000 m³ must not wrap
               {3e15, 3'000'000'000'000}};
  for (const auto& c : cases)
    EXPECT_EQ(MillilitresOf(c.VolumeMm3), c.Millilitres) << c.VolumeMm3;
  EXPECT_THROW(MillilitresOf(1e30), EInvalidOp);
  EXPECT_THROW(MillilitresOf(-1e30), EInvalidOp);
}

TEST(TareTable, RowLimitRefusedBeforeAnyRow) {
  TCavityProfile atLimit = ProfileWith(77, 80);
  atLimit.Height = 4'999'995; // exactly a million rows
  EXPECT_EQ(TareRowCount(atLimit.Height, 5), MaxTareRows);
  EXPECT_NO_THROW(TTareTable{atLimit});

  TCavityProfile above = atLimit;
  above.Height = 4'999'995.001;
  try {
    TTareTable table(above);
    FAIL() << "accepted";
  } catch (const ETableTooLong& e) {
    EXPECT_STREQ(e.what(), "The tare table would exceed 1000000 rows: the height is too large");
  }
  above.Height = 1e300;
  EXPECT_THROW(TTareTable{above}, ETableTooLong);
}

TEST(TareTable, OverflowStopsAtTheFailingRow) {
  TCavityProfile huge{};
  huge.OuterRadius = 1e200; // the annulus's area no longer fits a double
  huge.Height = 10;
  TTareTable table(huge);
  EXPECT_EQ(table.Next().Millilitres, 0); // level 0 holds nothing
  EXPECT_THROW(table.Next(), EOverflow);
}

} // namespace
} // namespace torotare
