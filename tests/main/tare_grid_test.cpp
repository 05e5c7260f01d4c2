// The tare table grid: the string grid's cells as the table fill and the
// export use them, and the item model that the view shows.

#include "main/tare_grid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>

namespace torotare::window {
namespace {

TTareRow Row(std::int64_t number, std::int64_t millilitres, double levelMm) {
  return {number, millilitres, static_cast<double>(millilitres * 0.001L), levelMm};
}

class TareGridModelTest : public ::testing::Test {
protected:
  TTareGridModel Model{","};
  QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TareGridModelTest, CellsCountTheHeaderRowAndTheRowNumbers) {
  EXPECT_EQ(Model.Grid().RowCount(), 1);
  EXPECT_EQ(Model.Grid().ColCount(), 3);
  Model.SetHeaderCell(0, "№");
  Model.SetHeaderCell(1, "Литры");
  Model.SetRowCount(4);
  Model.SetRow(1, Row(1, 0, 0));
  Model.SetRow(2, Row(2, 1870, 15));

  const struct {
    int Column, Row;
    const char* Text;
  } cells[] = {{0, 0, "№"}, {1, 0, "Литры"}, {2, 0, ""},     {0, 1, "1"},  {1, 1, "0"}, {2, 2, "15"},
               {1, 2, "1,87"}, {0, 3, ""},  {1, 3, ""},      {0, 4, ""},   {3, 1, ""},  {-1, 1, ""}};
  for (const auto& c : cells) {
    SCOPED_TRACE(::testing::Message() << c.Column << ", " << c.Row);
    EXPECT_EQ(Model.Grid().Cell(c.Column, c.Row), c.Text);
  }
  EXPECT_EQ(Model.rowCount(), 3) << "the header row is the view's header";
  EXPECT_EQ(Model.data(Model.index(1, 1)).toString(), "1,87");
  EXPECT_EQ(Model.headerData(0, Qt::Horizontal).toString(), "№");
}

TEST_F(TareGridModelTest, BlankingAndShrinkingLeaveNoOldText) {
  Model.SetRowCount(3);
  Model.SetRow(1, Row(1, 5, 0));
  Model.SetRow(2, Row(2, 10, 5));
  Model.BlankRow(1);
  EXPECT_EQ(Model.Grid().Cell(0, 1), "");
  EXPECT_EQ(Model.Grid().Cell(1, 2), "0,01");

  Model.SetRowCount(2);
  Model.SetRowCount(3);
  EXPECT_EQ(Model.Grid().Cell(1, 2), "") << "a row added again starts blank";
  Model.SetRowCount(0);
  EXPECT_EQ(Model.Grid().RowCount(), 1) << "the header row stays";

  Model.SetHeaderCell(2, "мм");
  Model.BlankRow(0);
  EXPECT_EQ(Model.Grid().Cell(2, 0), "");
}

TEST_F(TareGridModelTest, ABatchReachesTheViewsAsOneReset) {
  QSignalSpy resets(&Model, &QAbstractItemModel::modelReset);
  QSignalSpy inserts(&Model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changes(&Model, &QAbstractItemModel::dataChanged);
  {
    TTareGridModel::TBatch batch(Model);
    for (int row = 1; row <= 20001; ++row) {
      Model.SetRowCount(row + 1);
      Model.SetRow(row, Row(row, row, 5.0 * (row - 1)));
    }
    TTareGridModel::TBatch nested(Model);
    Model.BlankRow(20001);
  }
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(inserts.count(), 0);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(Model.rowCount(), 20001);
  EXPECT_EQ(Model.Grid().Cell(2, 20000), "99995");
  EXPECT_EQ(Model.Grid().Cell(2, 20001), "");
}

TEST_F(TareGridModelTest, NoCellCanBeEditedAndRowNumbersCannotBeSelected) {
  Model.SetRowCount(2);
  EXPECT_FALSE(Model.flags(Model.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(Model.flags(Model.index(0, 1)) & Qt::ItemIsSelectable);
  EXPECT_FALSE(Model.flags(Model.index(0, 0)) & Qt::ItemIsSelectable);
}

TEST(TareGrid, SizesAreThoseOfTheStringGridPlusItsGridLines) {
  TTareGrid grid;
  grid.SetColWidthsText("64,78,67");
  grid.SetDefaultRowHeight(24);
  EXPECT_EQ(grid.ColWidthsText(), "64,78,67");
  EXPECT_EQ(grid.columnWidth(1), 79);
  EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 25);
  grid.ScaleBy(16, 13);
  EXPECT_EQ(grid.ColWidthsText(), "79,96,82");
  EXPECT_EQ(grid.DefaultRowHeight(), 30);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

} // namespace
} // namespace torotare::window
