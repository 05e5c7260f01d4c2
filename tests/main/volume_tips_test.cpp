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
  const double nearFloor = NumberIn(TipAt(Window->Image1, {x, RowForLevel(0.2)}), "^Уровень: ([0-9,]+) мм");
  EXPECT_NEAR(nearFloor, 0.2, pixelMm);
}

TEST_F(VolumeTipsTest, NoTipOutsideTheCavity) {
  const int below = static_cast<int>(std::ceil(CavityProfile.Height * DrawScale)) + 2;
  const int right = static_cast<int>(std::ceil((CavityProfile.OuterRadius - CavityProfile.InnerRadius) * DrawScale)) + 2;
  EXPECT_EQ(TipAt(Window->Image1, {10, below}), "");
  EXPECT_EQ(TipAt(Window->Image1, {right, 100}), "");
  EXPECT_EQ(TipAt(Window->Image1, {10, -1}), "");

  // A cavity that holds nothing (a wall thicker than half the height) has no
  // height to point at.
  Window->Edit4->setText("200");
  EXPECT_EQ(TipAt(Window->Image1, {10, 0}), "");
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
