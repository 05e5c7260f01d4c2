// The sliders as a person works them, mouse and keyboard, with the real modal
// report in the way when a field is bad.

#include "person.h"
#include "window_fixture.h"

#include <QKeySequence>
#include <QTest>

#include <chrono>
#include <memory>

namespace torotare::window {
namespace {

using namespace std::chrono_literals;
using testing::PartOf;
using testing::TotalFor;
using testing::TPerson;
using testing::TReportWatch;

class SliderTest : public ::testing::Test {
protected:
  void SetUp() override {
    Window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Person = std::make_unique<TPerson>(Window.get());
  }

  // The total the model gives for the default fields at the sliders' positions.
  std::string ModelTotal() const {
    TTankInputs inputs = DefaultTankInputs(",");
    inputs.ShapePosition = Window->ScrollBar1->value();
    inputs.FullnessPosition = Window->ScrollBar2->value();
    return TotalFor(inputs, ",");
  }

  // Makes `field` bad; the report that this raises is read and answered.
  void Spoil(QLineEdit* field, const QString& text) {
    Person->Reading = 50ms;
    Watch.Clear();
    field->setText(text);
    ASSERT_EQ(Watch.Reports.size(), 1u);
    Watch.Clear();
  }

  TReportWatch Watch; // first, so that it outlives the window
  std::unique_ptr<TForm2> Window;
  std::unique_ptr<TPerson> Person;
};

TEST_F(SliderTest, KeysMoveBothSlidersTheWayTheirArrowsDo) {
  // As a user gets there: into the height field, then Tab.
  Person->Click(Window->Edit3->mapTo(Window.get(), Window->Edit3->rect().center()));
  Person->Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Window->ScrollBar1);
  Person->Key(Qt::Key_Right);
  EXPECT_EQ(Window->ScrollBar1->value(), 78);
  EXPECT_EQ(Window->Edit5->text(), "44,501") << "the total of position 78";

  const struct {
    int Key;
    int From, To;
  } keys[] = {
      {Qt::Key_Right, 77, 78},    {Qt::Key_Down, 77, 78},  {Qt::Key_Left, 77, 76}, {Qt::Key_Up, 77, 76},
      {Qt::Key_PageDown, 77, 78}, {Qt::Key_PageUp, 77, 76}, // the page step is 1 as well
      {Qt::Key_Home, 77, 0},      {Qt::Key_End, 77, 200},   {Qt::Key_Right, 200, 200}, {Qt::Key_Left, 0, 0},
  };
  for (QScrollBar* bar : {Window->ScrollBar1, Window->ScrollBar2}) {
    bar->setFocus();
    for (const auto& k : keys) {
      SCOPED_TRACE(bar->objectName().toStdString() + " key " + QKeySequence(k.Key).toString().toStdString() + " from " +
                   std::to_string(k.From));
      bar->setValue(k.From);
      Person->Key(k.Key);
      EXPECT_EQ(bar->value(), k.To);
      EXPECT_EQ(Window->Edit5->text().toStdString(), ModelTotal());
    }
  }

  // The page keys step by the page step, not the line step.
  Window->ScrollBar2->setPageStep(10);
  Window->ScrollBar2->setValue(80);
  Person->Key(Qt::Key_PageDown);
  EXPECT_EQ(Window->ScrollBar2->value(), 90);
  Person->Key(Qt::Key_PageUp);
  Person->Key(Qt::Key_PageUp);
  EXPECT_EQ(Window->ScrollBar2->value(), 70);
  EXPECT_TRUE(Watch.Reports.empty());
}

// The report opens inside the press; a person reads it longer than the half
// second after which a held arrow starts repeating, and lets go of the button
// while it shows: the release goes to the blocked window, never to the bar.
TEST_F(SliderTest, OneReportForAClickOrAHeldPressOnAnArrowWithABadField) {
  const struct {
    const char* What;
    QScrollBar* Bar;
    QStyle::SubControl Arrow;
    int Step;
    QLineEdit* Field;
    const char *Bad, *Good, *Report;
    std::chrono::milliseconds Hold;
  } cases[] = {
      {"click right, no height", Window->ScrollBar1, QStyle::SC_ScrollBarAddLine, 1, Window->Edit3, "", "202",
       "'' is not a valid floating point value.", 100ms},
      {"hold left, no height", Window->ScrollBar1, QStyle::SC_ScrollBarSubLine, -1, Window->Edit3, "", "202",
       "'' is not a valid floating point value.", 1000ms},
      {"hold right, a letter in the thickness", Window->ScrollBar1, QStyle::SC_ScrollBarAddLine, 1, Window->Edit4,
       "2,5x", "2,5", "'2,5x' is not a valid floating point value.", 1000ms},
      {"click left, a letter in the thickness", Window->ScrollBar1, QStyle::SC_ScrollBarSubLine, -1, Window->Edit4,
       "2,5x", "2,5", "'2,5x' is not a valid floating point value.", 100ms},
      {"click right, no height", Window->ScrollBar2, QStyle::SC_ScrollBarAddLine, 1, Window->Edit3, "", "202",
       "'' is not a valid floating point value.", 100ms},
      {"hold left, no height", Window->ScrollBar2, QStyle::SC_ScrollBarSubLine, -1, Window->Edit3, "", "202",
       "'' is not a valid floating point value.", 1000ms},
      {"hold right, a letter in the thickness", Window->ScrollBar2, QStyle::SC_ScrollBarAddLine, 1, Window->Edit4,
       "2,5x", "2,5", "'2,5x' is not a valid floating point value.", 1000ms},
      {"click left, a letter in the thickness", Window->ScrollBar2, QStyle::SC_ScrollBarSubLine, -1, Window->Edit4,
       "2,5x", "2,5", "'2,5x' is not a valid floating point value.", 100ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bar->objectName().toStdString() + ": " + c.What);
    const int start = c.Bar->value();
    Spoil(c.Field, c.Bad);

    Person->Hold = c.Hold;
    Person->Reading = c.Hold + 600ms;
    Person->Click(PartOf(c.Bar, c.Arrow));
    ASSERT_EQ(Watch.Reports.size(), 1u);
    EXPECT_EQ(Watch.Reports[0].Text, c.Report);
    EXPECT_EQ(c.Bar->value(), start + c.Step);
    Person->Wait(700ms);
    EXPECT_EQ(Watch.Reports.size(), 1u) << "no other report after OK";
    EXPECT_EQ(Watch.MostOpenAtOnce, 1);
    EXPECT_EQ(Watch.SliderMovesUnderAReport, 0);
    EXPECT_EQ(c.Bar->value(), start + c.Step);
    EXPECT_EQ(QApplication::activeWindow(), Window.get()) << "the keyboard is back in the window";

    // Usable at once: with the field mended, the next click and the next key
    // move one step each and recalculate.
    c.Field->setText(c.Good);
    Person->Click(PartOf(c.Bar, c.Arrow));
    EXPECT_EQ(c.Bar->value(), start + 2 * c.Step);
    Person->Key(c.Step > 0 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(c.Bar->value(), start + 3 * c.Step);
    EXPECT_EQ(Window->Edit5->text().toStdString(), ModelTotal());
    EXPECT_EQ(Watch.Reports.size(), 1u);
  }
}

TEST_F(SliderTest, ADragWithABadFieldEndsWhereTheReportOpens) {
  Spoil(Window->Edit3, "");
  // Still holding the button, the person answers by key and drags on.
  Person->KeepsHolding = true;
  Person->Reading = 300ms;
  QScrollBar* bar = Window->ScrollBar2;
  const QPoint thumb = PartOf(bar, QStyle::SC_ScrollBarSlider);
  Person->Press(thumb);
  int reportedAt = -1;
  for (int dx = 1; dx <= 40; ++dx) {
    Person->MoveTo(thumb + QPoint(dx, 0));
    if (reportedAt < 0 && !Watch.Reports.empty())
      reportedAt = bar->value();
  }
  Person->Release();
  ASSERT_EQ(Watch.Reports.size(), 1u);
  EXPECT_GT(reportedAt, 80);
  EXPECT_EQ(bar->value(), reportedAt) << "the drag ended where the report opened";
  EXPECT_FALSE(bar->isSliderDown());

  Window->Edit3->setText("202");
  EXPECT_EQ(Window->Edit5->text().toStdString(), ModelTotal());
  EXPECT_EQ(Watch.Reports.size(), 1u);
}

// A slider with the keyboard shows it; without, it is drawn pixel for pixel
// as Qt's own scroll bar of the same settings.
TEST_F(SliderTest, TheFocusShowsOnTheSliderThatHasIt) {
  QScrollBar* bar = Window->ScrollBar2;
  QScrollBar plain(bar->orientation(), Window.get());
  plain.setGeometry(bar->geometry());
  plain.setRange(bar->minimum(), bar->maximum());
  plain.setPageStep(bar->pageStep());
  plain.setSingleStep(bar->singleStep());
  plain.setValue(bar->value());
  plain.setFocusPolicy(bar->focusPolicy());
  plain.show();
  plain.lower();
  const QImage asQtDrawsIt = plain.grab().toImage();

  // As a user gets there: into the height field, then Tab twice.
  Person->Click(Window->Edit3->mapTo(Window.get(), Window->Edit3->rect().center()));
  ASSERT_NE(QApplication::focusWidget(), bar);
  EXPECT_EQ(bar->grab().toImage(), asQtDrawsIt) << "without the focus";
  Person->Key(Qt::Key_Tab);
  Person->Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), bar);
  EXPECT_NE(bar->grab().toImage(), asQtDrawsIt) << "with the focus";
  Person->Key(Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), bar);
  EXPECT_EQ(bar->grab().toImage(), asQtDrawsIt) << "the focus gone again";
}

} // namespace
} // namespace torotare::window
