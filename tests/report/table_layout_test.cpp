#include "report/table_layout.h"

#include "model/errors.h"

#include <gtest/gtest.h>

namespace torotare::report {
namespace {

// Sizes in mm as the certificate uses them: a header of 6 and rows of 4.1.
TEST(TableLayout, FitsWholeRowsAndBlocks) {
  struct TCase {
    const char* Name;
    double AreaWidth, AreaHeight, BlockWidth;
    int Rows, Blocks; // by hand: floor((height − 6) / 4.1), floor((width + 5) / (block + 5))
  };
  const TCase cases[] = {
      {"exactly ten rows and three blocks", 151, 6 + 10 * 4.1, 47, 10, 3},
      {"a hair short of an eleventh row", 151, 6 + 11 * 4.1 - 0.01, 47, 10, 3},
      {"a hair short of a third block", 150.99, 47, 47, 10, 2},
      {"A4 less margins and heading", 180, 256, 45, 60, 3},
      {"one block exactly", 45, 10.1, 45, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTableLayout layout = LayoutTable(c.AreaWidth, c.AreaHeight, c.BlockWidth, 5, 6, 4.1, 100);
    EXPECT_EQ(layout.RowsPerBlock, c.Rows);
    EXPECT_EQ(layout.BlocksPerPage, c.Blocks);
  }
}

TEST(TableLayout, RefusesAPageWithoutRoomForOneRow) {
  EXPECT_THROW(LayoutTable(180, 10, 45, 5, 6, 4.1, 10), Exception);
  EXPECT_THROW(LayoutTable(44, 256, 45, 5, 6, 4.1, 10), Exception);
}

// 20,001 rows in blocks of 60, three to a page: 111 full pages of 180 and
// 21 rows on the 112th.
TEST(TableLayout, PlacesRowsDownEachBlockThenAcross) {
  const TTableLayout layout{20001, 60, 3};
  EXPECT_EQ(layout.PageCount(), 112);
  using TPlace = TTableLayout::TPlace;
  EXPECT_EQ(layout.PlaceOf(0), (TPlace{0, 0, 0}));
  EXPECT_EQ(layout.PlaceOf(59), (TPlace{0, 0, 59}));
  EXPECT_EQ(layout.PlaceOf(60), (TPlace{0, 1, 0}));
  EXPECT_EQ(layout.PlaceOf(179), (TPlace{0, 2, 59}));
  EXPECT_EQ(layout.PlaceOf(180), (TPlace{1, 0, 0}));
  EXPECT_EQ(layout.PlaceOf(20000), (TPlace{111, 0, 20}));
  EXPECT_EQ((TTableLayout{180, 60, 3}.PageCount()), 1);
  EXPECT_EQ((TTableLayout{181, 60, 3}.PageCount()), 2);
  EXPECT_EQ((TTableLayout{0, 60, 3}.PageCount()), 1);
}

} // namespace
} // namespace torotare::report
