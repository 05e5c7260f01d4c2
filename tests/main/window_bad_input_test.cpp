// What a new user may type, field by field: either the report with its exact
// text while the window keeps its previous drawing, table and total, or the
// table the tank really gives.

#include "window_fixture.h"

#include <QTest>

namespace torotare::window {
namespace {

using testing::TotalFor;
using testing::WindowTest;

constexpr const char* NotANumber = "' is not a valid floating point value.";

TEST_F(WindowTest, BadInputIsReportedAndLosesNothing) {
  Show();
  const std::string tenThousandDigits = "1" + std::string(9999, '0');
  const struct {
    const char* Field;
    std::string Text;
  } cases[] = {
      {"Edit1", ""},           {"Edit2", "-"},          {"Edit3", ","},
      {"Edit4", "2.5"},        {"Edit4", "2,5.1"},      {"Edit1", "1\u00A0600"},
      {"Edit1", "1.600"},      {"Edit1", "1e5000"},     {"Edit1", tenThousandDigits},
      {"Edit1", "٦٠٠"},        {"Edit1", "6 00"},       {"Edit4", "2,5x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " = " + c.Text.substr(0, 16));
    QLineEdit* field = Window->findChild<QLineEdit*>(c.Field);
    ASSERT_NE(field, nullptr);
    const QString before = field->text();
    const QString total = Window->Edit5->text();
    const auto cells = AllCells();
    const QImage picture = Window->Image1->Picture().copy();
    Recorder.Reports.clear();

    field->setText(QString::fromStdString(c.Text)); // as pasted: digits-only fields take it
    ASSERT_EQ(Recorder.Reports.size(), 1u);
    EXPECT_EQ(Recorder.Reports[0].Text, "'" + c.Text + NotANumber);
    EXPECT_EQ(Window->Edit5->text(), total);
    EXPECT_EQ(AllCells(), cells);
    EXPECT_EQ(Window->Image1->Picture(), picture);

    field->setText(before);
    EXPECT_EQ(Window->Edit5->text(), "44,522") << "the window goes on";
  }
}

TEST_F(WindowTest, OddButValidInputShowsWhatTheTankGives) {
  Show();
  const auto defaults = DefaultTankInputs(",");
  const struct {
    const char* What;
    std::function<void()> Enter;
    TTankInputs Inputs;
  } cases[] = {
      {"thickness above half the height", [&] { Window->Edit4->setText("200"); },
       [&] { auto i = defaults; i.WallThickness = "200"; return i; }()},
      {"inner diameter above the outer", [&] { Window->Edit2->setText("700"); },
       [&] { auto i = defaults; i.InnerDiameter = "700"; return i; }()},
      {"sliders at 0", [&] { Window->ScrollBar1->setValue(0); Window->ScrollBar2->setValue(0); },
       [&] { auto i = defaults; i.ShapePosition = i.FullnessPosition = 0; return i; }()},
      {"sliders at 200", [&] { Window->ScrollBar1->setValue(200); Window->ScrollBar2->setValue(200); },
       [&] { auto i = defaults; i.ShapePosition = i.FullnessPosition = 200; return i; }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    c.Enter();
    EXPECT_TRUE(Recorder.Reports.empty());
    EXPECT_EQ(Window->Edit5->text().toStdString(), TotalFor(c.Inputs, ","));
    // Back to the defaults for the next case.
    Window->Edit2->setText("160");
    Window->Edit4->setText("2,5");
    Window->ScrollBar1->setValue(77);
    Window->ScrollBar2->setValue(80);
    EXPECT_EQ(Window->Edit5->text(), "44,522");
  }
  Window->Edit4->setText("200");
  EXPECT_EQ(AllCells(), (std::vector<std::vector<std::string>>{{"№", "Литры", "мм"}, {"1", "0", "-198"}}));
  Window->Edit4->setText("2,5");
  Window->Edit2->setText("700");
  EXPECT_TRUE(Window->Edit5->text().startsWith('-')) << "a negative volume, without any error";
}

TEST_F(WindowTest, HeightAtAndJustAboveTheRowLimit) {
  Show();
  Window->Edit3->setText("5000000"); // a 4,999,995 mm cavity: a million rows
  EXPECT_TRUE(Recorder.Reports.empty());
  ASSERT_EQ(Window->sg_tare1->RowCount(), 1'000'001);
  EXPECT_EQ(Cell(2, 1'000'000), "4999995");
  const QString total = Window->Edit5->text();

  QTest::keyClick(Window->Edit3, '1'); // 50,000,001 mm
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Text, "The tare table would exceed 1000000 rows: the height is too large.");
  EXPECT_EQ(Window->sg_tare1->RowCount(), 1'000'001);
  EXPECT_EQ(Window->Edit5->text(), total);
}

} // namespace
} // namespace torotare::window
