// The tank maker's tooltips, raised as Qt raises them for a resting pointer.

#include "window_fixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <cmath>

namespace torotare::window {
using namespace torotare::tools;
namespace {

using testing::WindowTest;

// The 80 % mark of the default tank (model tests check it against the volume).
const QString FillLimit = QStringLiteral("80 %: 150,62 мм, 35,617 л");

class VolumeTipsTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Show();
  }
  void TearDown() override { QToolTip::hideText(); }

  // The tooltip shown for a pointer resting at `position` of `widget`, or
  // nothing.
  QString TipAt(QWidget* widget, QPoint position) {
    QToolTip::hideText();
    // Qt lets a tip fade out: a tip still showing would pass for the answer.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
    QHelpEvent help(QEvent::ToolTip, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  // The pixel row whose middle lies nearest `levelMm` above the floor.
  int RowForLevel(double levelMm) const {
    return static_cast<int>(std::lround((CavityProfile.Height - levelMm) * DrawScale - 0.5));
  }
};

double NumberIn(const QString& text, const QString& pattern) {
  const auto match = QRegularExpression(pattern).match(text);
  EXPECT_TRUE(match.hasMatch()) << text.toStdString() << " lacks " << pattern.toStdString();
  return match.captured(1).replace(u',', u'.').toDouble();
}

TEST_F(VolumeTipsTest, CrossSectionShowsLevelLitresShareAndFillLimit) {
  // Mid-height: the cavity is symmetric about it, so it holds half the total.
  const int x = static_cast<int>(50 * DrawScale);
  const QString middle = TipAt(Window->Image1, {x, RowForLevel(98.5)});
  ASSERT_FALSE(middle.isEmpty());
  const QStringList lines = middle.split(u'\n');
  ASSERT_EQ(lines.size(), 3) << middle.toStdString();
  const double pixelMm = 1 / DrawScale;
  EXPECT_NEAR(NumberIn(lines[0], "^Уровень: ([0-9,]+) мм$"), 98.5, pixelMm);
  EXPECT_NEAR(NumberIn(lines[1], "^Объём: [0-9,]+ л \\(([0-9,]+) %\\)$"), 50, 0.2);
  EXPECT_NEAR(NumberIn(lines[1], "^Объём: ([0-9,]+) л"), 22.261, 0.15);
  EXPECT_EQ(lines[2], FillLimit);

  // The same tip comes for a pointer moved there and left to rest, through
  // Qt's own tooltip timer.
  QToolTip::hideText();
  QTest::mouseMove(Window->Image1, {x, RowForLevel(98.5)});
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
  EXPECT_EQ(QToolTip::text(), middle);

  // The pointer's level follows the pointer: the floor's row is lowest.
  // The floor is the point where the corners' arcs meet.
  const int floorX = static_cast<int>(CavityProfile.OuterCornerWidth * DrawScale);
  const double nearFloor = NumberIn(TipAt(Window->Image1, {floorX, RowForLevel(0.2)}), "^Уровень: ([0-9,]+) мм");
  EXPECT_NEAR(nearFloor, 0.2, pixelMm);
}

TEST_F(VolumeTipsTest, NoTipOutsideTheCavity) {
  const int below = static_cast<int>(std::ceil(CavityProfile.Height * DrawScale)) + 2;
  const int right = static_cast<int>(std::ceil((CavityProfile.OuterRadius - CavityProfile.InnerRadius) * DrawScale)) + 2;
  EXPECT_EQ(TipAt(Window->Image1, {10, below}), "");
  EXPECT_EQ(TipAt(Window->Image1, {right, 100}), "");
  EXPECT_EQ(TipAt(Window->Image1, {10, -1}), "");
  // The corners of the outline's box lie outside its rounded corners.
  for (const QPoint corner : {QPoint(0, 0), QPoint(right - 3, 0), QPoint(0, below - 3), QPoint(right - 3, below - 3)})
    EXPECT_EQ(TipAt(Window->Image1, corner), "") << corner.x() << ", " << corner.y();

  // A cavity that holds nothing (a wall thicker than half the height) has no
  // height to point at.
  Window->Edit4->setText("200");
  EXPECT_EQ(TipAt(Window->Image1, {10, 0}), "");
}

// Along a pixel row, the tip shows from the outer wall to the inner one and
// nowhere beside them. The walls' places come from the cavity's outline: a
// corner is a quarter ellipse whose centre lies a corner's width in from the
// wall and a corner's height in from the roof (or the floor).
TEST_F(VolumeTipsTest, TheTipFollowsTheRoundedCorners) {
  const TCavityProfile& p = CavityProfile;
  const double width = p.OuterRadius - p.InnerRadius;
  // How far in from its straight part a wall stands `fromEdge` mm from the
  // roof or the floor, on an ellipse of semi-axes a (across) and b (up).
  const auto inset = [](double fromEdge, double a, double b) {
    if (fromEdge >= b)
      return 0.0;
    const double up = b - fromEdge; // above the ellipse's centre
    return a - a * std::sqrt(1 - (up / b) * (up / b));
  };
  const int height = static_cast<int>(p.Height * DrawScale);
  const int cornerHeight = static_cast<int>(p.OuterCornerHeight * DrawScale);
  for (const int y : {1, cornerHeight / 4, cornerHeight / 2, cornerHeight + 1, height / 2, height - cornerHeight / 3,
                      height - 2}) {
    SCOPED_TRACE("pixel row " + std::to_string(y));
    const double depth = (y + 0.5) / DrawScale;
    const double fromEdge = std::min(depth, p.Height - depth);
    const double outer = inset(fromEdge, p.OuterCornerWidth, p.OuterCornerHeight) * DrawScale;
    const double inner = (width - inset(fromEdge, p.InnerCornerWidth, p.InnerCornerHeight)) * DrawScale;
    ASSERT_LT(outer + 4, inner - 4);
    if (outer >= 3) {
      EXPECT_EQ(TipAt(Window->Image1, {static_cast<int>(outer) - 2, y}), "") << "beyond the outer wall";
    }
    EXPECT_NE(TipAt(Window->Image1, {static_cast<int>(outer) + 2, y}), "") << "inside the outer wall";
    EXPECT_NE(TipAt(Window->Image1, {static_cast<int>(inner) - 2, y}), "") << "inside the inner wall";
    EXPECT_EQ(TipAt(Window->Image1, {static_cast<int>(inner) + 2, y}), "") << "beyond the inner wall";
  }
}

// While a field holds a value the window refused, the drawing and the table
// show another tank than the fields: no tip speaks for either.
TEST_F(VolumeTipsTest, NoTipWhileAFieldHoldsARefusedValue) {
  const QPoint middle(static_cast<int>(100 * DrawScale), RowForLevel(98.5));
  ASSERT_NE(TipAt(Window->Image1, middle), "");
  Window->Edit3->setText("10000000");
  ASSERT_EQ(Recorder.Reports.size(), 1u) << "the row limit";
  EXPECT_EQ(TipAt(Window->Image1, middle), "");
  QTableView* grid = Window->sg_tare1;
  EXPECT_EQ(TipAt(grid->viewport(), grid->visualRect(grid->model()->index(2, 1)).center()), "");
  Window->Edit3->setText("202");
  EXPECT_NE(TipAt(Window->Image1, middle), "");
}

TEST_F(VolumeTipsTest, TareRowShowsItsShareOfTheTotal) {
  QTableView* grid = Window->sg_tare1;
  // Row 21 holds 22 645 871.55 of 44 521 738.73 mm³ at 100 mm.
  const QModelIndex row21 = grid->model()->index(20, 1);
  grid->scrollTo(row21);
  const QPoint position = grid->visualRect(row21).center();
  EXPECT_EQ(TipAt(grid->viewport(), position), "50,86 % полного объёма\n" + FillLimit);

  const QModelIndex last = grid->model()->index(40, 0);
  grid->scrollTo(last);
  EXPECT_EQ(TipAt(grid->viewport(), grid->visualRect(last).center()), "100 % полного объёма\n" + FillLimit);
}

} // namespace
} // namespace torotare::window
