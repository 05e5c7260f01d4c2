// The window under a locale with a decimal comma, as a user drives it.

#include "window_fixture.h"

#include "export/automation.h"
#include "export/spreadsheet_server.h"
#include "tests/export/automation_registration.h"
#include "main/layout_scale.h"
#include "view/cross_section.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFile>

#include <cmath>
#include <functional>

namespace torotare::window {
namespace {

using testing::TotalFor;
using testing::TReport;
using testing::WindowTest;

TTankInputs DefaultsWith(std::string TTankInputs::*field, std::string text) {
  TTankInputs inputs = DefaultTankInputs(",");
  inputs.*field = std::move(text);
  return inputs;
}

// The pixel of a length in mm at the drawing's scale.
int Pixel(double mm) { return static_cast<int>(static_cast<double>(static_cast<long double>(DrawScale) * mm)); }

bool IsBlack(const QImage& picture, int x, int y) { return picture.pixel(x, y) == qRgb(0, 0, 0); }

// The middle of the outer wall (x = 0) and of the inner wall (x = W), where the
// outline runs straight down.
void ExpectWallsDrawn(const TForm2& window) {
  const TCavityProfile& p = CavityProfile;
  const QImage& picture = const_cast<TForm2&>(window).Image1->Picture();
  const int middle = (Pixel(p.OuterCornerHeight) + Pixel(p.Height - p.OuterCornerHeight)) / 2;
  const int inner = Pixel(p.OuterRadius - p.InnerRadius);
  EXPECT_TRUE(IsBlack(picture, 0, middle));
  EXPECT_TRUE(IsBlack(picture, inner, middle)) << "inner wall at x " << inner;
  EXPECT_FALSE(IsBlack(picture, inner / 2, middle)) << "the cavity is not filled";
}

TEST_F(WindowTest, BuildingTheWindowRecalculatesNothing) {
  EXPECT_EQ(Fills->count(), 0);
  EXPECT_EQ(CavityProfile, TCavityProfile{});
  EXPECT_EQ(Window->Edit5->text(), "0");
  EXPECT_EQ(Window->Edit4->text(), "2,5");
  EXPECT_EQ(Window->sg_tare1->RowCount(), 20);
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_FALSE(Window->Image1->HasPicture());
}

TEST_F(WindowTest, StartUpShowsHeaderTableAndTotalAfterTwoPasses) {
  Show();
  EXPECT_EQ(Fills->count(), 2);
  EXPECT_TRUE(Recorder.Reports.empty());
  EXPECT_EQ(Window->Edit5->text(), "44,522");
  ASSERT_EQ(Window->sg_tare1->RowCount(), 42);
  const struct {
    int Row;
    const char *Number, *Litres, *Level;
  } rows[] = {{0, "№", "Литры", "мм"},    {1, "1", "0", "0"},          {2, "2", "0,379", "5"},
              {4, "4", "1,87", "15"},     {21, "21", "22,646", "100"}, {40, "40", "44,424", "195"},
              {41, "41", "44,522", "197"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Row);
    EXPECT_EQ(Cell(0, r.Row), r.Number);
    EXPECT_EQ(Cell(1, r.Row), r.Litres);
    EXPECT_EQ(Cell(2, r.Row), r.Level);
  }
  EXPECT_EQ(Window->sg_tare1->model()->headerData(1, Qt::Horizontal).toString(), "Литры");
  EXPECT_EQ(DrawScale, view::ScaleForWindowWidth(Window->frameGeometry().width(), Window->Image1->x()));
  ExpectWallsDrawn(*Window);
}

TEST_F(WindowTest, ShowingAgainDoesNotRunFormShow) {
  Show();
  Window->hide();
  Show();
  EXPECT_EQ(Fills->count(), 2);
}

TEST_F(WindowTest, TypingADigitCostsTwoPassesWhenTheTotalChangesAndOneOtherwise) {
  Show();
  const struct {
    Qt::Key Where;
    const char* Text;
    int ExpectedFills;
  } cases[] = {{Qt::Key_End, "6000", 2}, {Qt::Key_Home, "0600", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    Window->Edit1->setText("600");
    Fills->clear();
    QTest::keyClick(Window->Edit1, c.Where);
    QTest::keyClick(Window->Edit1, '0');
    EXPECT_EQ(Window->Edit1->text(), c.Text);
    EXPECT_EQ(Fills->count(), c.ExpectedFills);
    EXPECT_EQ(Window->Edit5->text().toStdString(), TotalFor(DefaultsWith(&TTankInputs::OuterDiameter, c.Text), ","));
  }
  EXPECT_TRUE(Recorder.Reports.empty());
}

TEST_F(WindowTest, TypingIntoTheTotalIsUndoneAtOnce) {
  Show();
  Fills->clear();
  QTest::keyClick(Window->Edit5, '7');
  EXPECT_EQ(Window->Edit5->text(), "44,522");
  EXPECT_EQ(Fills->count(), 2);
}

TEST_F(WindowTest, EmptyingAFieldReportsAndLeavesDrawingTableAndTotal) {
  Show();
  Window->Edit1->setText("6");
  const QString total = Window->Edit5->text();
  const auto cells = AllCells();
  const QImage picture = Window->Image1->Picture().copy();
  const TCavityProfile profile = CavityProfile;
  Fills->clear();

  QTest::keyClick(Window->Edit1, Qt::Key_Backspace);
  EXPECT_EQ(Window->Edit1->text(), "");
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Title, "window_test");
  EXPECT_EQ(Recorder.Reports[0].Text, "'' is not a valid floating point value.");
  EXPECT_EQ(Fills->count(), 0) << "the pass ends at the failing read";
  EXPECT_EQ(Window->Edit5->text(), total);
  EXPECT_EQ(AllCells(), cells);
  EXPECT_EQ(Window->Image1->Picture(), picture);
  EXPECT_EQ(CavityProfile, profile) << "the thickness is read first, then the failing outer diameter";

  QTest::keyClick(Window->Edit1, '6');
  EXPECT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Window->Edit5->text(), total);
  EXPECT_EQ(Fills->count(), 1) << "the same total as before the failure";
}

TEST_F(WindowTest, ANonNumberInTheThicknessIsTypedAndReported) {
  Show();
  QTest::keyClick(Window->Edit4, 'x');
  EXPECT_EQ(Window->Edit4->text(), "2,5x");
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Text, "'2,5x' is not a valid floating point value.");
  EXPECT_EQ(Window->Edit5->text(), "44,522");
}

TEST_F(WindowTest, DigitsOnlyFieldsRefuseTypedNonDigitsButTakePastedAndSetTexts) {
  Show();
  for (TEdit* field : {Window->Edit1, Window->Edit2, Window->Edit3, Window->Edit5}) {
    SCOPED_TRACE(field->objectName().toStdString());
    const QString before = field->text();
    Fills->clear();
    QTest::keyClicks(field, "a,.- e");
    EXPECT_EQ(field->text(), before);
    EXPECT_EQ(Fills->count(), 0);
  }

  QGuiApplication::clipboard()->setText("612,5");
  Window->Edit1->selectAll();
  Window->Edit1->paste();
  EXPECT_EQ(Window->Edit1->text(), "612,5");
  Window->Edit2->setText("1x");
  EXPECT_EQ(Window->Edit2->text(), "1x");
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Text, "'1x' is not a valid floating point value.");
}

TEST_F(WindowTest, AThicknessAboveHalfTheHeightGivesOneRowAtTheNegativeHeight) {
  Show();
  Window->Edit3->setText("4");
  ASSERT_EQ(Window->sg_tare1->RowCount(), 2);
  EXPECT_EQ(Cell(0, 1), "1");
  EXPECT_EQ(Cell(1, 1), "0");
  EXPECT_EQ(Cell(2, 1), "-1");
  EXPECT_EQ(Window->Edit5->text(), "0");
  EXPECT_TRUE(Recorder.Reports.empty());
}

TEST_F(WindowTest, AShorterTableLeavesNoOldRows) {
  Show();
  Window->Edit3->setText("1002"); // 997 mm: levels 0 … 995, then 997
  ASSERT_EQ(Window->sg_tare1->RowCount(), 202);
  Window->Edit3->setText("22"); // 17 mm: 0, 5, 10, 15, 17
  ASSERT_EQ(Window->sg_tare1->RowCount(), 6);
  EXPECT_EQ(Window->sg_tare1->model()->rowCount(), 5);
  const char* levels[] = {"мм", "0", "5", "10", "15", "17"};
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(Cell(2, row), levels[row]);
  EXPECT_EQ(Cell(2, 6), "") << "beyond the grid";
}

TEST_F(WindowTest, ARowThatFailsStaysBlankBelowTheRowsDoneAndTheTotalStays) {
  Show();
  // At a scale of 0 even a huge tank draws, and the table is reached.
  const int frame = Window->frameGeometry().width() - Window->width();
  Window->resize(Window->Image1->x() - frame, Window->height());
  QCoreApplication::processEvents();
  ASSERT_EQ(DrawScale, 0.0);
  // 2·10¹⁰⁰ mm across: the first row, at level 0, holds nothing; the second
  // holds more millilitres than any integer can count.
  Window->Edit1->setText("2" + QString(100, u'0'));
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Text, "Invalid floating point operation.");
  ASSERT_EQ(Window->sg_tare1->RowCount(), 3);
  EXPECT_EQ(Cell(1, 0), "Литры");
  EXPECT_EQ(Cell(0, 1), "1");
  EXPECT_EQ(Cell(2, 1), "0");
  for (int column = 0; column < 3; ++column)
    EXPECT_EQ(Cell(column, 2), "");
  EXPECT_EQ(Window->Edit5->text(), "44,522");
}

TEST_F(WindowTest, ATableTooLongChangesNothing) {
  Show();
  const auto cells = AllCells();
  Window->Edit3->setText("5000020"); // 1,000,004 rows
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Text, "The tare table would exceed 1000000 rows: the height is too large.");
  EXPECT_EQ(AllCells(), cells);
  EXPECT_EQ(Window->Edit5->text(), "44,522");
}

TEST_F(WindowTest, AResizeRedrawsAtTheWidthsScaleWithoutRefilling) {
  Show();
  Fills->clear();
  Window->resize(700, Window->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(DrawScale, view::ScaleForWindowWidth(Window->frameGeometry().width(), Window->Image1->x()));
  EXPECT_LT(DrawScale, 1.3);
  EXPECT_EQ(Fills->count(), 0);
  ExpectWallsDrawn(*Window);
}

TEST_F(WindowTest, SlidersRecalculateAtEveryPositionWhileDragged) {
  Show();
  Fills->clear();
  Window->ScrollBar2->setSliderDown(true);
  for (int position = 81; position <= 90; ++position)
    Window->ScrollBar2->setSliderPosition(position);
  Window->ScrollBar2->setSliderDown(false);
  EXPECT_GE(Fills->count(), 10);
  EXPECT_LE(Fills->count(), 20);
  TTankInputs inputs = DefaultTankInputs(",");
  inputs.FullnessPosition = 90;
  EXPECT_EQ(Window->Edit5->text().toStdString(), TotalFor(inputs, ","));

  Window->ScrollBar1->setValue(200);
  Fills->clear();
  Window->ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Window->ScrollBar1->value(), 200);
  EXPECT_EQ(Fills->count(), 0) << "no change at the end of the track";
}

// Clicks the export button and answers the save dialog that it opens, typing
// the file name into the dialog's name field.
// The program's spreadsheet server, registered for as long as the result lives.
xls::testing::TScopedRegistration SpreadsheetServer() {
  return xls::testing::TScopedRegistration(std::string(xls::SpreadsheetProgId), [](xls::DispatchRef& object) {
    object = xls::CreateSpreadsheetApplication(",");
    return xls::S_OK;
  });
}

// The modal dialog open at the moment, as the user sees it.
QFileDialog* OpenSaveDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

void ExportTo(TForm2& window, const QString& file, bool accept) {
  QTimer::singleShot(0, &window, [file, accept] {
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr) << "the button opens no save dialog";
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name) {
      EXPECT_EQ(name->text(), "") << "each export starts without a name";
      name->setText(file);
    } else {
      ADD_FAILURE() << "the save dialog has no name field";
    }
    QMetaObject::invokeMethod(dialog, name && accept ? "accept" : "reject");
  });
  QTest::mouseClick(window.Button1, Qt::LeftButton);
}

TEST_F(WindowTest, TheExportButtonSavesUnderTheChosenNameAndDoesNothingWhenCancelled) {
  Show();
  QTemporaryDir folder;
  ExportTo(*Window, folder.filePath("no-server.xlsx"), true);
  ASSERT_EQ(Recorder.Reports.size(), 1u) << "no spreadsheet application: the standard report";
  EXPECT_EQ(Recorder.Reports[0].Text, "Invalid class string, ProgID: \"Excel.Application\"");
  Recorder.Reports.clear();

  const xls::testing::TScopedRegistration server = SpreadsheetServer();
  const struct {
    const char* Name;
    bool Accepted;
  } cases[] = {{"tare.xlsx", true}, {"cancelled.xlsx", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = folder.filePath(c.Name);
    ExportTo(*Window, file, c.Accepted);
    QFile saved(file);
    EXPECT_EQ(saved.open(QIODevice::ReadOnly), c.Accepted);
    if (c.Accepted) {
      EXPECT_EQ(saved.read(2), "PK") << "an .xlsx workbook is a zip archive";
    }
  }
  for (const TReport& report : Recorder.Reports)
    ADD_FAILURE() << report.Text;
}

TEST_F(WindowTest, TheSaveDialogAsksBeforeReplacingAFile) {
  Show();
  const xls::testing::TScopedRegistration server = SpreadsheetServer();
  QTemporaryDir folder;
  const QString file = folder.filePath("kept.xlsx");
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the user's workbook");
  old.close();

  bool asked = false;
  QTimer::singleShot(0, Window.get(), [&] {
    QFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
    // The question opens inside accept(); answer it "No", then give up.
    QTimer::singleShot(0, dialog, [&asked, dialog] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      asked = question != nullptr;
      if (question)
        question->done(QMessageBox::No);
      QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    });
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::mouseClick(Window->Button1, Qt::LeftButton);
  EXPECT_TRUE(asked);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "the user's workbook");
  EXPECT_TRUE(Recorder.Reports.empty());
}

TEST_F(WindowTest, AFailedExportShowsOneMessageAndTheWindowGoesOn) {
  Show();
  const xls::testing::TScopedRegistration server = SpreadsheetServer();
  QTemporaryDir folder;
  ExportTo(*Window, folder.filePath("no/such/folder/tare.xlsx"), true);
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Title, "Error");
  EXPECT_NE(Recorder.Reports[0].Text.find("does not exist"), std::string::npos) << Recorder.Reports[0].Text;
  EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "nothing left behind";
  QTest::keyClick(Window->Edit1, '0');
  EXPECT_EQ(Window->Edit1->text(), "6000") << "the window goes on";
}

// Checks every control's place and size, the client area and the grid's cells
// against the form's values, each scaled by `scale`.
void ExpectLayout(const TForm2& window, const std::function<int(int)>& scale) {
  EXPECT_EQ(window.size(), QSize(scale(1095), scale(671)));
  const struct {
    QWidget* Control;
    QRect Geometry;
  } controls[] = {
      {window.Image1, {286, 8, 1920, 1080}},   {window.Edit1, {175, 16, 81, 21}},
      {window.Edit2, {176, 43, 81, 21}},       {window.Edit3, {175, 70, 81, 21}},
      {window.ScrollBar1, {23, 144, 233, 25}}, {window.ScrollBar2, {23, 200, 233, 25}},
      {window.Edit4, {175, 97, 81, 21}},       {window.sg_tare1, {24, 273, 233, 337}},
      {window.Edit5, {175, 240, 81, 21}},      {window.Button1, {24, 624, 233, 33}},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.Control->objectName().toStdString());
    // The edges are scaled, so that controls that touch keep touching.
    const QRect& g = c.Geometry;
    EXPECT_EQ(c.Control->geometry(), QRect(QPoint(scale(g.left()), scale(g.top())),
                                           QPoint(scale(g.left() + g.width()) - 1, scale(g.top() + g.height()) - 1)));
  }
  const struct {
    QLabel* Label;
    QPoint Position;
  } labels[] = {{window.Label1, {24, 19}},  {window.Label2, {24, 51}}, {window.Label3, {24, 78}},
                {window.Label6, {24, 106}}, {window.Label4, {24, 125}}, {window.Label5, {24, 181}},
                {window.Label7, {24, 254}}};
  for (const auto& l : labels) {
    SCOPED_TRACE(l.Label->objectName().toStdString());
    EXPECT_EQ(l.Label->pos(), QPoint(scale(l.Position.x()), scale(l.Position.y())));
    EXPECT_EQ(l.Label->size(), l.Label->sizeHint()) << "sized to its text";
  }
  EXPECT_EQ(window.sg_tare1->ColWidthsText(), QString("%1,%2,%3").arg(scale(64)).arg(scale(78)).arg(scale(67)));
  EXPECT_EQ(window.sg_tare1->DefaultRowHeight(), scale(24));
}

TEST_F(WindowTest, TheLayoutIsTheFormsAtTheScaleOfTheFontsTextHeight) {
  const TLayoutScale font = WindowLayoutScale(Window->font());
  if (QFontDatabase::hasFamily("Tahoma")) {
    EXPECT_EQ(QFontInfo(Window->font()).family(), "Tahoma");
    EXPECT_EQ(font.Numerator, 13) << "the layout is drawn for Tahoma at 8 points";
  }
  const auto built = [&](int v) { return MulDiv(v, font.Numerator, font.Denominator); };
  ExpectLayout(*Window, built);

  // A text height of 16 pixels, as Tahoma has at 120 pixels per inch.
  Window->ScaleLayout(16, 13);
  ExpectLayout(*Window, [&](int v) { return MulDiv(built(v), 16, 13); });
}

TEST_F(WindowTest, CaptionsIconAndTabOrderFollowTheForm) {
  EXPECT_EQ(Window->windowTitle(), "Form2");
  EXPECT_FALSE(Window->windowIcon().pixmap(32).isNull());
  const struct {
    QLabel* Label;
    const char* Caption;
  } labels[] = {{Window->Label1, "Внешний диаметр (мм) :"}, {Window->Label2, "Внутреннмй диаметр (мм) :"},
                {Window->Label3, "Вісота (мм) :"},          {Window->Label6, "Толщина (мм) :"},
                {Window->Label4, "Форма :"},                {Window->Label5, "Полнота :"},
                {Window->Label7, "Обїем (л) :"}};
  for (const auto& l : labels)
    EXPECT_EQ(l.Label->text(), l.Caption);
  EXPECT_EQ(Window->Button1->text(), "Экспорт в Excel");

  std::vector<QString> order;
  QWidget* w = Window.get();
  do {
    w = w->nextInFocusChain();
    if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() == Window.get())
      order.push_back(w->objectName());
  } while (w != Window.get());
  const std::vector<QString> expected = {"Edit1", "Edit2", "Edit3", "ScrollBar1", "ScrollBar2",
                                         "Edit4", "sg_tare1", "Edit5", "Button1"};
  EXPECT_EQ(order, expected);

  Show();
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  EXPECT_EQ(QApplication::focusWidget(), Window->Edit1);
}

} // namespace
} // namespace torotare::window
