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

// The last page keeps eight lines free at its foot: its blocks hold 52 rows,
// and what does not fit them goes on to one more page (by hand from 60 and
// 3 blocks: a full page holds 180 rows, a last page 156).
TEST(TableLayout, KeepsTheLastPagesFootFree) {
  using TPlace = TTableLayout::TPlace;
  const struct {
    std::int64_t Rows;
    std::int64_t Pages;
    int LastLines;
    std::int64_t Row;
    TPlace Place;
  } cases[] = {
      {41, 1, 41, 40, {0, 0, 40}},     // the default tank's table: the signatures right under it
      {156, 1, 52, 155, {0, 2, 51}},   // the last page just full
      {157, 2, 0, 156, {0, 2, 36}},    // one row too many: all on a full page, the signatures on a page of their own
      {200, 2, 20, 199, {1, 0, 19}},   // 20 rows on the last page
      {400, 3, 40, 380, {2, 0, 20}},   // 360 on two full pages
      {516, 3, 52, 515, {2, 2, 51}},   // two full pages and a full last page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rows);
    const TTableLayout layout{c.Rows, 60, 3, 8};
    EXPECT_EQ(layout.PageCount(), c.Pages);
    EXPECT_EQ(layout.LastPageLines(), c.LastLines);
    EXPECT_EQ(layout.PlaceOf(c.Row), c.Place);
  }
  // Rows keep their places with no foot at all.
  EXPECT_EQ((TTableLayout{20001, 60, 3, 0}.PlaceOf(20000)), (TPlace{111, 0, 20}));
}

} // namespace
} // namespace torotare::report
